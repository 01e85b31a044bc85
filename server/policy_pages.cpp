/*
 * Keeps the two policy pages as complete HTML texts built into the program, so serving them needs
 * no files on disk.
 */
#include "server/policy_pages.h"

namespace server {

std::span<const PolicyPage> PolicyPages() {
    // Static storage keeps the returned span valid after the call. Paths carry no leading slash,
    // being relative to the site root.
    static const PolicyPage kPages[] = {
        {"mobiles.40",
         "<!doctype html><html lang=\"zh\"><meta charset=\"utf-8\"><title>用户协议</title>"
         "<h1>用户协议</h1><p>PZM is a free puzzle game. Playing it means accepting that it shows "
         "advertisements to pay for itself and keeps your progress on your device.</p></html>\n"},
        {"mobiles.39",
         "<!doctype html><html lang=\"zh\"><meta charset=\"utf-8\"><title>隐私政策</title>"
         "<h1>隐私政策</h1><p>The game server stores a random device identifier, the nickname and "
         "user id it gives you, and when advertisements were allowed and watched. Nothing else "
         "leaves your device.</p></html>\n"},
    };
    return kPages;
}

}  // namespace server
