#pragma once

#include <QColor>
#include <QQmlEngine>

namespace lb {

struct SystemInfo;

/// What the carousel, the grid and the footer show of one card.
struct SystemCardData {
    Q_GADGET
    QML_ANONYMOUS
    /// The whole record as one role, so that a delegate can hand it on.
    Q_PROPERTY(lb::SystemCardData card READ whole CONSTANT)
    Q_PROPERTY(QString folderName MEMBER folderName CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(int romCount MEMBER romCount CONSTANT)
    Q_PROPERTY(bool isRecentGame MEMBER isRecentGame CONSTANT)
    Q_PROPERTY(QColor color1 MEMBER color1 CONSTANT)
    Q_PROPERTY(QColor color2 MEMBER color2 CONSTANT)
    Q_PROPERTY(int motif MEMBER motif CONSTANT)
    Q_PROPERTY(bool hideLogo MEMBER hideLogo CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)
    Q_PROPERTY(QString shippedLogo MEMBER shippedLogo CONSTANT)
    Q_PROPERTY(QString background MEMBER background CONSTANT)
    Q_PROPERTY(bool isAnimated READ isAnimated CONSTANT)
    Q_PROPERTY(int imageVersion MEMBER imageVersion CONSTANT)

public:
    [[nodiscard]] static SystemCardData of(const SystemInfo& item);
    [[nodiscard]] SystemCardData whole() const { return *this; }
    /// Whether the background is a GIF.
    [[nodiscard]] bool isAnimated() const;
    bool operator==(const SystemCardData&) const = default;

    QString folderName;
    QString name;
    /// The short name, in capitals.
    QString label;
    /// A system's maker and year, or a game's play time.
    QString caption;
    /// The kind of machine.
    QString icon;
    int romCount = 0;
    bool isRecentGame = false;
    QColor color1;
    QColor color2;
    /// Picks the pattern drawn over the colours; always the same for one system.
    int motif = 0;
    bool hideLogo = false;
    QString logo;
    QString shippedLogo;
    QString background;
    int imageVersion = 0;
};

} // namespace lb
