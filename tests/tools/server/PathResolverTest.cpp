/*
 * Builds a real folder tree in a temp directory and checks how request targets map onto it. The
 * fixture makes a resolver for root/, and the tests pass it raw targets and read back a
 * Resolution: 200 with a canonical file, 301 with a location, or an error status with a reason and
 * no file. The tree holds symlinks, a pipe and folders without an index, so the checks reach the
 * file system and not just the text of the target.
 */
#include "tools/server/PathResolver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/tools/server/TempDir.h"

namespace tools::server {
namespace {

namespace fs = std::filesystem;

// root/ holds the game; secret.txt and outside/ sit next to it and must stay unreachable.
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("secret.txt", "secret");
        dir.Write("outside/x.txt", "secret");
        dir.Write("root/index.html", "home");
        dir.Write("root/game.js", "js");
        dir.Write("root/a b.txt", "spaced");
        dir.Write("root/sub/index.html", "sub");
        dir.Write("root/noindex/file.txt", "x");
        dir.Write("root/.hidden", "x");
        fs::create_directories(dir.Path() / "root/empty");
        // This link stays inside the root, so /linked-dir/ must give 404 for its missing index,
        // not 403.
        fs::create_directory_symlink(dir.Path() / "root/empty", dir.Path() / "root/linked-dir");
        fs::create_symlink("game.js", dir.Path() / "root/link-in.js");
        // A relative link is followed from its own folder, root/, so this one lands on the secret
        // beside it.
        fs::create_symlink("../secret.txt", dir.Path() / "root/link-out.txt");
        fs::create_symlink(dir.Path() / "outside", dir.Path() / "root/dir-out");
        fs::create_directories(dir.Path() / "root/index-out");
        // The folder lies inside the root and only its index leads out, so checking the requested
        // folder alone would not be enough.
        fs::create_symlink(dir.Path() / "outside/x.txt", dir.Path() / "root/index-out/index.html");
        // A pipe exists but is no regular file; a plain open for reading would block until a
        // writer came.
        ASSERT_EQ(mkfifo((dir.Path() / "root/pipe").c_str(), 0600), 0);
        std::optional<PathResolver> created = PathResolver::Create((dir.Path() / "root").string());
        ASSERT_TRUE(created.has_value());
        resolver.emplace(std::move(*created));
    }

    std::string InRoot(const std::string& relative) const {
        // canonical follows links, which is why /link-in.js is expected to equal the path of
        // game.js.
        return fs::canonical(dir.Path() / "root" / relative).string();
    }

    TempDir dir;
    // Optional because the tree has to exist before Create can run in SetUp.
    std::optional<PathResolver> resolver;
};

TEST_F(PathResolverTest, ServesRegularFilesAndFolderIndexes) {
    // Query and fragment are cut off and escapes are decoded: %67 is g, so /%67ame.js finds
    // game.js.
    const struct {
        const char* target;
        const char* file;
    } cases[] = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/game.js", "game.js"},
        {"/game.js?v=3", "game.js"},
        {"/game.js#top", "game.js"},
        {"/%67ame.js", "game.js"},
        {"/a%20b.txt", "a b.txt"},
        {"/sub/", "sub/index.html"},
        {"/sub/?x=1", "sub/index.html"},
        {"/link-in.js", "game.js"},
    };
    for (const auto& c : cases) {
        const Resolution r = resolver->Resolve(c.target);
        EXPECT_EQ(r.status, 200) << c.target << ": " << r.reason;
        EXPECT_EQ(r.file, InRoot(c.file)) << c.target;
    }
}

TEST_F(PathResolverTest, FolderWithoutSlashRedirectsKeepingTheQuery) {
    const Resolution r = resolver->Resolve("/sub?level=2");
    EXPECT_EQ(r.status, 301);
    // The slash goes in before the query. Without the redirect a browser would resolve relative
    // links of the sub page against / instead of /sub/.
    EXPECT_EQ(r.location, "/sub/?level=2");
}

TEST_F(PathResolverTest, RefusesHostileAndMissingTargets) {
    // 403 is for dot segments, encoded slashes, backslashes, control bytes and links that lead
    // out; 404 for targets with nothing to serve; 400 for broken escapes and targets that do not
    // start with a slash. Escapes are decoded once: /%252e%252e becomes the literal name %2e%2e,
    // hence 404 and not 403.
    const struct {
        const char* target;
        int status;
    } cases[] = {
        {"/../secret.txt", 403},
        {"/sub/../../secret.txt", 403},
        {"/sub/..", 403},
        {"/./index.html", 403},
        {"/%2e%2e/secret.txt", 403},
        {"/%2E%2E/secret.txt", 403},
        {"/.%2e/secret.txt", 403},
        {"/..%2fsecret.txt", 403},
        {"/sub%2f..%2f..%2fsecret.txt", 403},
        {"/%2fetc/passwd", 403},
        {"/..\\secret.txt", 403},
        {"/sub%5c..%5c..%5csecret.txt", 403},
        {"/index.html%00.png", 403},
        {"/game.js%0a", 403},
        {"/link-out.txt", 403},
        {"/dir-out/x.txt", 403},
        {"/index-out/", 403},
        {"//etc/passwd", 404},
        {"/sub//index.html", 404},
        {"/.hidden", 404},
        {"/missing.js", 404},
        {"/noindex/", 404},
        {"/empty/", 404},
        {"/linked-dir/", 404},
        {"/pipe", 404},
        {"/%252e%252e/secret.txt", 404},
        {"/bad%zzescape", 400},
        {"/cut%2", 400},
        {"etc/passwd", 400},
        {"http://example.com/../secret.txt", 400},
        {"*", 400},
    };
    for (const auto& c : cases) {
        const Resolution r = resolver->Resolve(c.target);
        EXPECT_EQ(r.status, c.status) << c.target << ": " << r.reason;
        EXPECT_TRUE(r.file.empty()) << c.target;
        EXPECT_FALSE(r.reason.empty()) << c.target;
    }
}

TEST(PathResolver, RootMustBeAnExistingFolder) {
    TempDir dir;
    dir.Write("file.txt", "x");
    EXPECT_FALSE(PathResolver::Create((dir.Path() / "missing").string()).has_value());
    EXPECT_FALSE(PathResolver::Create((dir.Path() / "file.txt").string()).has_value());
    const std::optional<PathResolver> resolver = PathResolver::Create(dir.Path().string() + "/./");
    ASSERT_TRUE(resolver.has_value());
    // The trailing /./ must be gone, as Root() gives the canonical form.
    EXPECT_EQ(resolver->Root(), fs::canonical(dir.Path()).string());
}

} // namespace
} // namespace tools::server
