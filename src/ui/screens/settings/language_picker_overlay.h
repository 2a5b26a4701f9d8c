#pragma once

#include "ui/widgets/screen.h"

#include <QPointF>

namespace lb {

/// The floating list of the interface languages. It stores nothing.
class LanguagePickerOverlay : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList names READ names CONSTANT)
    /// In fractions of the window's size, so that the list stays by its row through a resize.
    Q_PROPERTY(QPointF anchor MEMBER anchor CONSTANT)
    /// The stored language's row; -1 when it is not listed.
    Q_PROPERTY(int currentIndex MEMBER currentIndex CONSTANT)
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex NOTIFY selectionChanged)

public:
    LanguagePickerOverlay(QPointF anchor, const QString& currentCode);

    /// What a language calls itself; the code when it is not listed.
    [[nodiscard]] static QString displayName(const QString& code);
    [[nodiscard]] QStringList names() const;

    Q_INVOKABLE void choose(int index);

signals:
    void selectionChanged();
    void chosen(const QString& code);

private:
    void onShow() override;
    void move(int step);

    QPointF anchor;
    int currentIndex;
    int selectedIndex;
};

} // namespace lb
