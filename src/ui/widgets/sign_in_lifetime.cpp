/*
 * The note is empty without a secure storage too, and `instance()` is then not called.
 */
#include "ui/widgets/sign_in_lifetime.h"

#include "i18n/translation.h"
#include "platform/secure_storage.h"

namespace lb {

QString signInLifetimeNote() {
    const bool forTheRunOnly = SecureStorage::exists() && SecureStorage::instance().keepsForTheRunOnly();
    return forTheRunOnly ? translate("signed_in_for_this_run") : QString();
}

} // namespace lb
