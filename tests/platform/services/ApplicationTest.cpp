#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "platform/services/Application.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/Handheld.h"
#include "platform/services/SimulatedLinkOpener.h"
#include "platform/services/SystemLinkOpener.h"
#include "platform/services/Url.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ApplicationTest : public EngineFixture {
protected:
    ApplicationService& service() { return engine().Module<ApplicationService>(); }
    // SimulatedOpener is null once another opener has been set, so this must not be called after
    // SetLinkOpener installs a different kind.
    const std::vector<std::string>& opened() { return service().SimulatedOpener()->Opened(); }
};

struct LinkCase {
    const char* url;
    bool opens;
};

TEST_F(ApplicationTest, OpensOnlyWebMailAndStoreLinks) {
    // The refused links cover unlisted schemes, a missing scheme, a listed scheme with nothing
    // usable after it, and stray characters such as a space, a newline or a leading dash. The
    // uppercase HTTPS entry shows that case does not matter in the scheme.
    const LinkCase cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.sniper", true},
        {"http://example.com/privacy.txt", true},
        {"HTTPS://example.com/", true},
        {"mailto:support@example.com?subject=Issues%20With&body=Hi", true},
        {"market://details?id=com.example.other", true},
        {"", false},
        {"example.com/page", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"tel:+123456", false},
        {"https:", false},
        {"https:example.com", false},
        {"mailto:", false},
        {"ht tp://example.com", false},
        {"https://example.com/\nrm -rf /", false},
        {"-https://example.com", false},
        {":https://example.com", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        // Openings and refusals pile up over the loop, so each case is judged by how far it moves
        // the counts: one opening and no refusal, or the reverse.
        size_t before = opened().size();
        int refusals = CountLog("Application.OpenURL refused");
        Application::OpenURL(c.url);
        EXPECT_EQ(opened().size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            // The link must arrive exactly as given; HTTPS is not rewritten in lower case.
            EXPECT_EQ(opened().back(), c.url);
        }
        EXPECT_EQ(CountLog("Application.OpenURL refused"), refusals + (c.opens ? 0 : 1));
    }
}

TEST_F(ApplicationTest, RefusalNamesTheSchemeAndLink) {
    Application::OpenURL("ftp://example.com/file");
    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_THAT(LogLinesWith("refused"),
                ElementsAre("Application.OpenURL refused \"ftp://example.com/file\": the scheme "
                            "'ftp' is not allowed"));
}

TEST_F(ApplicationTest, IdentityPlatformAndReachabilityComeFromSettings) {
    EXPECT_EQ(Application::platform(), "Android");
    EXPECT_FALSE(Application::identifier().empty());
    EXPECT_FALSE(Application::productName().empty());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

    service().SetIdentity({"com.studio.game", "Desert Sniper", "Android"});
    service().SetPlatform("IPhonePlayer");
    service().SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::identifier(), "com.studio.game");
    EXPECT_EQ(Application::productName(), "Desert Sniper");
    EXPECT_EQ(Application::platform(), "IPhonePlayer");
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ApplicationTest, QuitStopsTheEngineAndVibrateIsCounted) {
    EXPECT_FALSE(engine().QuitRequested());
    Application::Quit();
    EXPECT_TRUE(engine().QuitRequested());

    Handheld::Vibrate();
    Handheld::Vibrate();
    EXPECT_EQ(service().Vibrations(), 2);
}

TEST_F(ApplicationTest, AnotherOpenerReplacesTheRecordingOne) {
    struct Failing : LinkOpener {
        bool Open(const std::string&) override { return false; }
    };
    service().SetLinkOpener(std::make_unique<Failing>());
    EXPECT_EQ(service().SimulatedOpener(), nullptr);
    // The link itself is allowed, so false here is the opener's own result handed back.
    EXPECT_FALSE(service().OpenURL("https://example.com"));
}

// The desktop opener runs xdg-open with the link as one argument, never through a shell.
TEST_F(ApplicationTest, SystemOpenerPassesTheLinkAsOneArgument) {
    std::filesystem::path bin = dataDir() / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::path out = dataDir() / "argv.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // The script writes the argument count and the first argument to a .tmp file, then renames
        // it. The test waits for the final name, so it cannot read half-written output.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
               << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    // Without the execute permission the script could not be started from the PATH.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The script's folder goes first so that it is found before an installed xdg-open. The old
    // entries stay because the script itself needs mv.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    // The space, semicolon, command substitution and quotes would split the link or run a command
    // if a shell ever read it.
    const std::string url = "https://example.com/a b;$(touch pwned)&x='1'";
    SystemLinkOpener opener;
    bool started = opener.Open(url);
    // Restored before the assertion, which leaves the test at once on failure and would otherwise
    // pass the changed PATH on to later tests.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);

    // The script runs in its own process, so its output may appear after Open returns; wait up to
    // 200 x 10 ms = 2 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading 1 is the argument count: the link was not split at its space.
    EXPECT_EQ(seen, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// A space becomes a plus, and other bytes outside letters and digits become a percent sign with
// two uppercase hex digits. Escaping works on bytes, so the two UTF-8 bytes of an accented e give
// %C3%A9.
TEST(UrlTest, EscapesQueryValuesKeepingOnlyLettersAndDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"Please Type Your Feedback Below", "Please+Type+Your+Feedback+Below"},
        {"Issues With: A&B Platform: Android", "Issues+With%3A+A%26B+Platform%3A+Android"},
        {"a+b=c?d/e", "a%2Bb%3Dc%3Fd%2Fe"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"", ""},
    };
    for (auto [text, escaped] : cases) EXPECT_EQ(Url::EscapeQueryValue(text), escaped) << text;
}
