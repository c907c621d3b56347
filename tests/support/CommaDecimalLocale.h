#pragma once

#include <clocale>
#include <string>

namespace maputil::testing {

// Switches the process to a comma-decimal locale for the guard's life, if the machine has
// one; Active() tells whether it did.
class CommaDecimalLocale {
  public:
    CommaDecimalLocale() {
        previous_ = std::setlocale(LC_ALL, nullptr);
        // The last two are the names Windows gives its German locale.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de-DE",
                                 "German_Germany"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active_ = *std::localeconv()->decimal_point == ',';
                if (active_) {
                    return;
                }
            }
        }
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Active() const { return active_; }

  private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace maputil::testing
