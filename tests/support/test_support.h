/*
 * Gathers the common test headers and makes GoogleTest print Qt strings and byte arrays as text.
 */
#pragma once

// What nearly every test needs.

#include "base/clock.h"
#include "support/project_paths.h"
#include "support/sandbox.h"
#include "support/waiting.h"

#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

// Printers are looked up in the namespace of the argument's type, so these must lie in Qt's own,
// if it has one.
QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

QT_END_NAMESPACE
