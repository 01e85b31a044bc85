/*
 * Checks how locale names become language codes, how the device id survives on disk, and how the
 * desktop host records calls and is installed. The id tests load from one temporary folder again
 * after changing its contents, and read the captured log to tell which branch ran. The host test
 * ends by loading the id straight from its folder, which ties getUniqueId to the same stored id.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/file_read.h"
#include "base/log.h"
#include "host/desktop_host.h"
#include "host/device_id.h"
#include "host/device_language.h"
#include "tests/base/temp_folder.h"

namespace host {
namespace {

TEST(DeviceLanguage, LocalesMapToTheThreeLanguageFiles) {
    // Among the Chinese locales the region picks the file, and an encoding suffix does not matter:
    // "zh_HK.Big5" gives "zh_hk". A bare "zh" counts as "zh_cn", and the empty locale still yields
    // a usable code.
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"zh_CN.UTF-8", "zh_cn"}, {"zh_SG", "zh_cn"},      {"zh", "zh_cn"},
        {"zh_TW.UTF-8", "zh_hk"}, {"zh_HK.Big5", "zh_hk"}, {"zh_MO", "zh_hk"},
        {"en_US.UTF-8", "en"},    {"fr_FR@euro", "en"},    {"C", "en"},
        {"POSIX", "en"},          {"", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.code) << c.locale;
}

TEST(DeviceId, IsKeptInTheDataFolderAndADamagedOneKeptAsideWhenReplaced) {
    base::testing::TempFolder folder;
    const std::string first = LoadOrCreateDeviceId(folder.path());
    EXPECT_TRUE(LooksLikeUuid(first)) << first;
    // Eight digits, a dash, four digits and a dash fill positions 0 to 13, so 14 is the first
    // digit of the third group.
    EXPECT_EQ(first[14], '4');  // version 4
    EXPECT_EQ(LoadOrCreateDeviceId(folder.path()), first);

    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next load.
    std::ofstream(folder / kDeviceIdFileName) << "not an id";
    base::ScopedLogCapture log;
    const std::string replaced = LoadOrCreateDeviceId(folder.path());
    EXPECT_TRUE(LooksLikeUuid(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_EQ(LoadOrCreateDeviceId(folder.path()), replaced);
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_EQ(base::ReadFileBytes(folder / "device-id.corrupt"), "not an id");
    EXPECT_NE(RandomUuid(), RandomUuid());
}

TEST(DeviceId, AnUnreadableOneIsNeverReplaced) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* logged;
    } cases[] = {
        {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "Is a directory"},
        {"dangling link",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.string() + ".gone", file); },
         "dangling symbolic link"},
    };
    for (const auto& c : cases) {
        base::testing::TempFolder folder;
        const auto file = folder / kDeviceIdFileName;
        c.make(file);
        base::ScopedLogCapture log;
        const std::string standIn = LoadOrCreateDeviceId(folder.path());
        EXPECT_TRUE(LooksLikeUuid(standIn)) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_TRUE(log.Contains("temporary id")) << c.what;
        // The entry must be the only one left, so nothing was set aside and no new id file was
        // written beside it.
        EXPECT_EQ(folder.FileNames(), std::vector<std::string>{kDeviceIdFileName}) << c.what;
        // is_directory follows links and is false for a dangling one, so the link needs
        // is_symlink, which looks at the link itself.
        EXPECT_TRUE(std::filesystem::is_symlink(file) || std::filesystem::is_directory(file)) << c.what;
    }
}

TEST(DesktopHost, RecordsEveryCallInOrderAndHandsAdsToThePresenter) {
    base::testing::TempFolder folder;
    DesktopHost desktop({folder.path(), "fr"});
    std::vector<std::pair<AdKind, std::string>> shown;
    std::vector<std::pair<std::string, std::string>> pages;

    EXPECT_EQ(desktop.currentDeviceLanguage(), "fr");  // reported as given; the game maps it
    desktop.showRewardAds("GameExchange");  // no presenter yet: logged only
    desktop.SetAdPresenter([&](AdKind kind, const std::string& receiver) { shown.emplace_back(kind, receiver); });
    desktop.SetPageOpener([&](const std::string& a, const std::string& t) { pages.emplace_back(a, t); });
    desktop.showInterstitialAds("GameDataObject");
    desktop.showBannerAds(1);
    desktop.removeBannerAds();
    desktop.vibrate();
    desktop.loadWebview("https://example.test/mobiles.40,用户协议");
    const std::string id = desktop.getUniqueId();

    const std::vector<HostCall> expected = {
        {"currentDeviceLanguage", ""},
        {"showRewardAds", "GameExchange"},
        {"showInterstitialAds", "GameDataObject"},
        {"showBannerAds", "1"},
        {"removeBannerAds", ""},
        {"vibrate", ""},
        {"loadWebview", "https://example.test/mobiles.40,用户协议"},
        {"getUniqueId", ""},
    };
    // Taking the calls also empties the list, as the next check shows.
    EXPECT_EQ(desktop.TakeCalls(), expected);
    EXPECT_TRUE(desktop.calls().empty());
    // The reward ad requested before a presenter was set is not replayed to it later.
    EXPECT_EQ(shown, (std::vector<std::pair<AdKind, std::string>>{{AdKind::Interstitial, "GameDataObject"}}));
    // The single web view argument reaches the opener as two values, the address before the comma
    // and the title after it.
    EXPECT_EQ(pages, (std::vector<std::pair<std::string, std::string>>{{"https://example.test/mobiles.40", "用户协议"}}));
    EXPECT_EQ(id, LoadOrCreateDeviceId(folder.path()));
}

TEST(NativeHost, InstallReplacesAndReturnsThePrevious) {
    base::testing::TempFolder folder;
    // Ownership moves into InstallHost on the next line; the raw pointer stays valid because the
    // host lives on, first installed and then in "back".
    auto* desktop = new DesktopHost({folder.path(), "en"});
    auto before = InstallHost(std::unique_ptr<NativeHost>(desktop));
    EXPECT_EQ(CurrentActivity(), desktop);
    EXPECT_EQ(CurrentDesktopHost(), desktop);
    // Reinstalls the earlier host, so later tests do not find one whose folder is gone.
    auto back = InstallHost(std::move(before));
    EXPECT_EQ(back.get(), desktop);
}

}  // namespace
}  // namespace host
