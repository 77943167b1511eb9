#pragma once
// Opens an address in the player's browser (report links, privacy pages, the store page). Only http,
// https and mailto addresses are opened; anything else is refused and logged, whatever the caller.
#include <string>

namespace engine {

class Browser {
  public:
    virtual ~Browser() = default;

    // True when the address was handed to the browser.
    bool OpenURL(const std::string& url);

    // The address has an allowed scheme and nothing that could be read as an option or a second line.
    static bool IsAllowed(const std::string& url);

    static Browser& Current();
    // Installs `browser` (not owned); nullptr restores the default, which only logs.
    static void Set(Browser* browser);

  protected:
    // Called with allowed addresses only.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine
