#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetFolder.h"
#include "support/TempFolder.h"

namespace mino {
namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(root / "bin"); }
  void Install(const char* file) {
    fs::create_directories(root / "share/minodungeon/assets/content");
    std::ofstream(root / "share/minodungeon/assets/content" / file) << "[]";
  }
  const TempFolder folder{std::string("assets-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  const fs::path root = folder.path;
  const fs::path fallback = "/the/source/assets";
  const fs::path relative = "../share/minodungeon/assets";
};

TEST_F(AssetFolderTest, AnInstalledProgramUsesTheAssetsBesideIt) {
  Install("tokens.json");
  // Paths compare element by element, so the result must come back with "bin/.." already folded
  // away.
  EXPECT_EQ(AssetFolder::Resolve(root / "bin", relative, fallback), root / "share/minodungeon/assets");
}

// Half an install is still the install: its missing catalogue must be reported, not borrowed.
TEST_F(AssetFolderTest, AHalfInstalledFolderIsStillTheOneUsed) {
  Install("skills.json");
  EXPECT_EQ(AssetFolder::Resolve(root / "bin", relative, fallback), root / "share/minodungeon/assets");
}

TEST_F(AssetFolderTest, WithoutAnInstalledFolderTheBuildsOwnIsUsed) {
  EXPECT_EQ(AssetFolder::Resolve(root / "bin", relative, fallback), fallback);
  EXPECT_EQ(AssetFolder::Resolve(root / "nowhere", relative, fallback), fallback);
  EXPECT_EQ(AssetFolder::Resolve({}, relative, fallback), fallback);  // the system could not tell
}

// The tests run from the build folder: the source tree's catalogues are the ones found.
TEST(AssetFolder, TheBuildFindsTheSourceAssets) {
  EXPECT_TRUE(fs::is_regular_file(AssetFolder::Find() / "content" / "tokens.json")) << AssetFolder::Find();
}

}  // namespace
}  // namespace mino
