#pragma once

#include <QtGlobal>

#include <typeinfo>

namespace lb {

/// Base of an object that exists once at a time and is found by its type.
///
/// It owns nothing: the application (or a test) creates the object, and `instance` finds it for as
/// long as it lives. UI thread only.
template <class Derived>
class AppWide {
public:
    AppWide(const AppWide&) = delete;
    AppWide& operator=(const AppWide&) = delete;

    [[nodiscard]] static Derived& instance() {
        if (!current)
            qFatal("%s is used while none exists", typeid(Derived).name());
        return static_cast<Derived&>(*current);
    }

    [[nodiscard]] static bool exists() { return current != nullptr; }

protected:
    AppWide() {
        if (current)
            qFatal("%s is created while another exists", typeid(Derived).name());
        current = this;
    }

    ~AppWide() { current = nullptr; }

private:
    static inline AppWide* current = nullptr;
};

} // namespace lb
