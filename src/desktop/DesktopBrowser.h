#pragma once
// Opens addresses with the desktop's opener (xdg-open), started with an argument vector; no shell ever
// sees the address.
#include <string>
#include <vector>

#include "platform/services/Browser.h"

namespace desktop {

class DesktopBrowser final : public engine::Browser {
  public:
    explicit DesktopBrowser(std::string opener = "xdg-open") : _opener(std::move(opener)) {}
    // The argument vector for `url`, as it is handed to the opener.
    std::vector<std::string> Arguments(const std::string& url) const { return {_opener, url}; }

  protected:
    bool Launch(const std::string& url) override;

  private:
    std::string _opener;
};

}  // namespace desktop
