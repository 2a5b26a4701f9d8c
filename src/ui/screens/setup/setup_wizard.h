/*
 * Holds the state behind the first-run view and offers it to QML as properties. The current step,
 * the two picker flags, the user data path and the step's problem live in the object, while the
 * scan's figures come through static getters. The properties share one signal, `changed`, so a
 * single emit makes the view read them all again. A write through a `MEMBER` property emits it by
 * itself, but C++ code that assigns the field directly has to emit it.
 */
#pragma once

#include "ui/widgets/screen.h"

#include <QCoroTask>

#include <functional>

namespace lb {

/// The first run, in three steps that never go back: where the user's data lives, the ROM folder, the scan.
class SetupWizard : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Step step READ step NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString userDataPath MEMBER userDataPath NOTIFY changed)
    Q_PROPERTY(bool selectingUserData MEMBER selectingUserData NOTIFY changed)
    Q_PROPERTY(bool selectingFolder MEMBER selectingFolder NOTIFY changed)
    /// What went wrong on this step; empty when nothing did.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool canAct READ canAct NOTIFY changed)

    Q_PROPERTY(bool scanCompleted READ scanCompleted NOTIFY changed)
    Q_PROPERTY(bool scanFailed READ scanFailed NOTIFY changed)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY changed)
    Q_PROPERTY(QString scannedText READ scannedText NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)

public:
    // `Q_ENUM` lets QML compare `step` with these names. A new wizard starts at `UserData`.
    enum class Step { UserData, RomFolder, Scan };
    Q_ENUM(Step)

    explicit SetupWizard(std::function<void()> onSetupComplete)
        : Screen("SetupWizardView"), onSetupComplete(std::move(onSetupComplete)) {}

    [[nodiscard]] Step step() const { return currentStep; }
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString problem() const;
    [[nodiscard]] QString actionLabel() const;
    [[nodiscard]] bool canAct() const;

    // Static, like the progress and the texts below, so it cannot read the wizard's fields: the
    // scan's state lives outside this object. The view still learns of progress only when an
    // instance emits `changed`.
    [[nodiscard]] static bool scanCompleted();
    [[nodiscard]] bool scanFailed() const;
    [[nodiscard]] bool showsProgress() const;
    [[nodiscard]] static double scanProgress();
    [[nodiscard]] static QString scannedText();
    [[nodiscard]] static QString resultText();

    /// Next, Select Folder or Finish.
    Q_INVOKABLE void handleMainAction();
    /// Goes on without a ROM folder.
    Q_INVOKABLE void handleSkip();
    // The coroutine starts at once and goes on by itself when the returned task is dropped, so QML
    // has control back as soon as it first suspends.
    Q_INVOKABLE void selectUserDataLocation() { pickUserDataFolder(); }

signals:
    void changed();

private:
    void onShow() override;
    // True while either flag is set. A running scan does not count.
    [[nodiscard]] bool isBusy() const { return selectingFolder || selectingUserData; }
    void goTo(Step step);
    QCoro::Task<> pickUserDataFolder();
    QCoro::Task<> pickRomFolder();
    void finishSetup();

    // Needs a real callable, since calling an empty `std::function` throws.
    std::function<void()> onSetupComplete;
    Step currentStep = Step::UserData;
    bool selectingFolder = false;
    bool selectingUserData = false;
    QString userDataPath;
    QString stepProblem;
};

} // namespace lb
