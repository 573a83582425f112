#pragma once

namespace tarnwick {

// Sets a variable of this process's environment, or removes it (value
// null).
void SetEnvironment(const char* name, const char* value);

// While it lives, the environment's LC_ALL is the locale given.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) { SetEnvironment("LC_ALL", locale); }
    ~ScopedLocale() { SetEnvironment("LC_ALL", nullptr); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
};

} // namespace tarnwick
