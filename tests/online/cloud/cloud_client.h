/*
 * Joins keyring, login, provider, adapter and manager for the cloud tests that inherit from it;
 * signIn() stops the calling helper when the login fails.
 */
#pragma once

#include "online/cloud/auth_service.h"
#include "online/cloud/lux_sync_adapter.h"
#include "online/cloud/lux_sync_provider.h"
#include "online/cloud/sync_manager.h"
#include "support/cloud_server.h"
#include "support/memory_secure_storage.h"
#include "support/test_support.h"

namespace lb::test {

/// The cloud objects, joined as the application joins them.
struct CloudClient {
    CloudClient() {
        provider.setAuthService(auth);
        manager.registerProvider(adapter);
    }

    void signIn(const CloudServer::Account& account) {
        ASSERT_TRUE(await(auth.login(account.email, account.password)).success);
    }

    MemorySecureStorage keyring;
    AuthService auth;
    // The provider must stay declared before the adapter, which is built from it and is destroyed
    // first.
    LuxSyncProvider provider;
    LuxSyncAdapter adapter{provider};
    SyncManager manager;
};

} // namespace lb::test
