/*
 * Leads through three steps: the user data folder, the ROM folder and the first scan. `goTo` makes
 * each change of step and starts the scan on entering the last. The texts and states are computed
 * from the current step and the library on demand, and the library's change signal is passed on as
 * `changed`. The two folder pickers are coroutines that set a busy flag, wait, and check that the
 * wizard is still shown before going on.
 */
#include "ui/screens/setup/setup_wizard.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/user_data_location_service.h"
#include "i18n/localization_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "platform/preferences.h"
#include "ui/themes/palette_provider.h"
#include "ui/widgets/file_picker.h"

#include <QTemporaryFile>

namespace lb {
namespace {

/// Translation keys.
struct StepTexts {
    const char* heading;
    const char* body;
    const char* action;
};

const StepTexts& textsOf(SetupWizard::Step step) {
    // Indexed by the step's numeric value, so the rows must stand in the order of the enumerators.
    static constexpr StepTexts kTexts[] = {
        {"user_data_location", "user_data_location_subtitle", "next"},
        {"select_rom_folder", "choose_rom_folder_desc", "select_folder"},
        {"scanning_roms", "scanning_systems_roms", "finish"},
    };
    return kTexts[static_cast<int>(step)];
}

SqliteConfigProvider& library() {
    return SqliteConfigProvider::instance();
}

/// Starts over in `folder`, with whatever data it holds. Throws `Error`, with the old folder still in
/// use, when it cannot be written to or its database cannot be opened.
void adoptUserDataFolder(const QString& folder) {
    createFolder(folder);
    // A folder can exist without being writable, so a file is created to find out. It removes
    // itself when the condition's scope ends.
    if (QTemporaryFile probe(folder + "/.probe"); !probe.open())
        throw Error(probe.errorString());

    // Read before it is overwritten. No value means that the default folder was in use, and then
    // undoing removes the preference.
    const std::optional<QString> previous = Preferences::getString(ConfigService::kCustomPathPreference);
    UserDataLocationService::setCustomPath(folder);
    library().reinitialize();
    if (library().isInitialized())
        return;

    // Copied before the library is opened again, which may replace its message.
    const Error failure(library().errorMessage());
    if (previous)
        UserDataLocationService::setCustomPath(*previous);
    else
        Preferences::remove(ConfigService::kCustomPathPreference);
    // Opens the old folder again, so that the caller gets the error with a library in its former
    // place.
    library().reinitialize();
    throw failure;
}

/// A folder from an earlier installation looks and sounds at once as it will at every later start.
void applyAdoptedSettings() {
    const ConfigModel& config = library().config();
    LocalizationService::instance().init(config.appLanguage);
    SfxService::instance().setEnabled(config.sfxEnabled);
    PaletteProvider::instance().setPalette(config.paletteName);
}

} // namespace

void SetupWizard::onShow() {
    userDataPath = ConfigService::getUserDataPath();
    // Headings, progress and problems are read from the library, so its changes are the wizard's
    // too.
    connect(&library(), &ChangeNotifier::changed, this, &SetupWizard::changed);
    takeInput("setup_wizard",
              {.onSelect = [this] { handleMainAction(); }, .onBack = [this] { handleSkip(); }});
}

QString SetupWizard::heading() const {
    if (scanFailed())
        return translate("an_error_occurred");
    return translate(currentStep == Step::Scan && scanCompleted() ? "setup_complete"
                                                                  : textsOf(currentStep).heading);
}

QString SetupWizard::body() const {
    if (scanFailed())
        return translate("tap_finish_to_start");
    const bool hasStatus = currentStep == Step::Scan && !library().scanStatus().isEmpty();
    return hasStatus ? library().scanStatus() : translate(textsOf(currentStep).body);
}

QString SetupWizard::problem() const {
    const bool libraryFailed = scanFailed() || !library().isInitialized();
    // A problem of the step itself comes before one of the library. Without either, this returns
    // an empty text.
    if (!stepProblem.isEmpty() || !libraryFailed)
        return stepProblem;
    // A scan that ended incomplete explains itself in its status, other failures in the error
    // message.
    return library().scanWasIncomplete() ? library().scanStatus() : library().errorMessage();
}

QString SetupWizard::actionLabel() const {
    return translate(textsOf(currentStep).action);
}

bool SetupWizard::canAct() const {
    // The last step cannot be finished while the scan runs.
    return !isBusy() && (currentStep != Step::Scan || !library().isScanning());
}

bool SetupWizard::scanCompleted() {
    return library().scanCompleted() && !library().scanWasIncomplete();
}

bool SetupWizard::scanFailed() const {
    // True as soon as the scan step has neither a running nor a completed scan. An incomplete scan
    // counts as failed.
    return currentStep == Step::Scan && !library().isScanning() && !scanCompleted();
}

bool SetupWizard::showsProgress() const {
    // Waits for the total, so no progress is shown out of 0 systems.
    return library().isScanning() && library().totalSystemsToScan() > 0;
}

double SetupWizard::scanProgress() {
    return library().scanProgress();
}

QString SetupWizard::scannedText() {
    return translate("of_systems", {{"scanned", QString::number(library().scannedSystemsCount())},
                                    {"total", QString::number(library().totalSystemsToScan())}});
}

QString SetupWizard::resultText() {
    const QString count = QString::number(library().detectedRealSystems().size());
    return translate("found_systems_with_games", {{"count", count}}) + '\n' +
           translate("tap_finish_to_start");
}

void SetupWizard::handleMainAction() {
    // The select input comes straight here, whatever state the button is in, so the check is
    // repeated.
    if (!isShown() || !canAct())
        return;
    switch (currentStep) {
    case Step::UserData:
        // Goes on with the present folder; choosing another is a separate action.
        goTo(Step::RomFolder);
        break;
    case Step::RomFolder:
        pickRomFolder();
        break;
    case Step::Scan:
        finishSetup();
        break;
    }
}

void SetupWizard::handleSkip() {
    // Only the ROM folder can be skipped. The scan then runs with the folders that the library
    // already has.
    if (currentStep == Step::RomFolder && !isBusy())
        goTo(Step::Scan);
}

void SetupWizard::goTo(Step step) {
    if (step == Step::Scan) {
        // An adopted library may be waiting for its start-up scan; this one stands in for it.
        library().consumeStartupScan();
        library().scanSystems();
    }
    // Set after the scan is started, because `scanFailed` reports a failure on this step when no
    // scan is running.
    currentStep = step;
    // A problem belongs to the step where it arose. `finishSetup` also relies on this: a problem
    // it finds on the scan step is its own failed save.
    stepProblem.clear();
    emit changed();
}

QCoro::Task<> SetupWizard::pickUserDataFolder() {
    if (currentStep != Step::UserData || isBusy())
        co_return;
    const Guard shown = guard();
    selectingUserData = true;
    stepProblem.clear();
    emit changed();

    try {
        const PickRequest request{.kind = PickKind::folder,
                                  .title = translate("select_user_data_folder"),
                                  .startPath = userDataPath};
        const std::optional<QString> picked = co_await FilePicker::pick(request);
        // The wizard may have gone during the wait, so no member is used before this check.
        if (!shown)
            co_return;
        // A cancelled pick stands for the present folder. The separator is cut so that picking
        // "/data/" while "/data" is in use changes nothing.
        const QString folder =
            UserDataLocationService::withoutTrailingSeparator(picked.value_or(userDataPath));
        if (folder != userDataPath) {
            // Throws before the settings are applied and the path is replaced, so after a failure
            // the wizard still names the old folder.
            adoptUserDataFolder(folder);
            applyAdoptedSettings();
            userDataPath = folder;
        }
    } catch (const std::exception& error) {
        LoggerService::e("User data location selection failed in wizard: " + errorText(error));
        if (!shown)
            co_return;
        stepProblem = translate("cannot_access_folder") + '\n' + errorText(error);
    }
    // Success, cancelling and failure all come through here to end the busy state.
    selectingUserData = false;
    emit changed();
}

QCoro::Task<> SetupWizard::pickRomFolder() {
    const Guard shown = guard();
    selectingFolder = true;
    stepProblem.clear();
    emit changed();

    co_await library().selectRomFolder(false);
    if (!shown)
        co_return;
    selectingFolder = false;
    // Asks the library, not the picker: if folders were stored before, even a cancelled pick goes
    // on to the scan.
    if (library().hasRomFolders()) {
        goTo(Step::Scan);
        co_return;
    }

    // Empty when the picker was only cancelled.
    stepProblem = library().errorMessage();
    if (!stepProblem.isEmpty())
        LoggerService::e("Error selecting folder: " + stepProblem);
    emit changed();
}

// The save is tried again at the second press, and only its result is passed over. A missing ROM
// folder is logged but does not stop the setup, since that step can be skipped.
void SetupWizard::finishSetup() {
    if (library().config().romFolder().isEmpty())
        LoggerService::w("Warning: ROM folder not saved in config!");

    // A failed save is shown once; finishing again goes on without it.
    if (!library().saveConfig() && stepProblem.isEmpty()) {
        stepProblem = translate("failed_to_save_setting") + '\n' + translate("tap_finish_to_start");
        emit changed();
        return;
    }
    onSetupComplete();
}

} // namespace lb
