#pragma once
// The two pages the game links to from its about screen, so a local server
// is a complete site for development.

#include <span>

namespace server {

struct PolicyPage {
    const char* path;  // below the site root
    const char* html;
};

std::span<const PolicyPage> PolicyPages();

}  // namespace server
