#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lb {

struct SwitchGameInfo {
    /// Sixteen upper-case hexadecimal digits; the emulators name a game's save folder after it.
    QString titleId;
    QString titleName;
    /// "NSP" or "XCI".
    QString containerKind;
};

/// Reads the title id of a Switch package with the user's own key. No key ships with the program.
namespace SwitchTitleExtractor {

struct Keys {
    QByteArray headerKey;
};

/// The preference "switch_keys_path", else "prod.keys" in the user-data folder.
[[nodiscard]] QString keyFilePath(const QString& userDataFolder);

/// Reads the line "header_key = <64 hexadecimal digits>". Nothing, and a line in the log, when it cannot.
[[nodiscard]] std::optional<Keys> loadKeys(const QString& keyFile);

/// Nothing for a file that is no readable ".nsp" or ".xci", or that the key does not open. Any thread.
[[nodiscard]] std::optional<SwitchGameInfo> extractGameInfo(const QString& path, const Keys& keys);

} // namespace SwitchTitleExtractor
} // namespace lb
