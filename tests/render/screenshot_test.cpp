// End-to-end checks of the window build: the game binary renders a scene under a virtual X
// display (xvfb-run with Mesa) and writes a screenshot, which is decoded and inspected here.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string output;  // standard output and error together
};

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  struct Pixel {
    int r, g, b;
  };
  Pixel At(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // The mean colour of a rectangle given in fractions of the image.
  Pixel Mean(float x0, float y0, float x1, float y1) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = int(y0 * height); y < int(y1 * height); ++y)
      for (int x = int(x0 * width); x < int(x1 * width); ++x, ++n) {
        Pixel p = At(x, y);
        r += p.r;
        g += p.g;
        b += p.b;
      }
    if (!n) return {0, 0, 0};
    return {int(r / n), int(g / n), int(b / n)};
  }
};

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    dir_ = fs::temp_directory_path() /
           ("isle-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the game under a fresh virtual display. Mesa's driver keeps allocations until exit,
  // so the leak checker is off for the child.
  GameRun Game(const std::string& args, bool withDisplay = true) {
    fs::path out = dir_ / "output.txt";
    std::string binary = std::string(ISLE_BINARY_DIR) + "/cloudisle";
    std::string common = " --data-dir '" + (dir_ / "data").string() + "' " + args + " > '" + out.string() + "' 2>&1";
    std::string cmd = withDisplay
                          ? "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' '" + binary + "'" + common
                          : "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" + binary + "'" + common;
    GameRun r;
    int status = std::system(cmd.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
  }

  static Image Load(const fs::path& png) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &img.width, &img.height, &channels, 3);
    if (data) {
      img.rgb.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
      stbi_image_free(data);
    }
    return img;
  }

  static int Stat(const std::string& output, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(name + "=(\\d+)"))) return -1;
    return std::stoi(m[1]);
  }

  fs::path dir_;
};

class ScreenshotInContext : public WindowRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenshotInContext, ShowsSkyAboveTerrainTheScenesModelsAndTheHud) {
  fs::path png = dir_ / "shot.png";
  GameRun r = Game(std::string("--game-data '") + ISLE_TEST_FIXTURES + "/render' --scene RenderCheck --window 360x640 --gl " +
               GetParam() + " --screenshot '" + png.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(std::string(GetParam()) == "es" ? "OpenGL ES 3.0" : "OpenGL core 3.3"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("frames=60 "), std::string::npos) << "the quit path ran after 60 frames: " << r.output;

  Image img = Load(png);
  ASSERT_EQ(img.width, 360);
  ASSERT_EQ(img.height, 640);
  // The top of the picture is sky: blue, and darker blue at the very top than near the horizon.
  Image::Pixel top = img.Mean(0.0f, 0.0f, 0.6f, 0.06f);
  Image::Pixel lowSky = img.Mean(0.0f, 0.28f, 0.4f, 0.32f);
  EXPECT_GT(top.b, top.r + 40) << "sky " << top.r << "," << top.g << "," << top.b;
  EXPECT_GT(top.b, 150);
  EXPECT_LT(top.r + top.g, lowSky.r + lowSky.g) << "the sky brightens toward the horizon";
  // The lower middle is the green terrain in front of the camera.
  Image::Pixel ground = img.Mean(0.35f, 0.8f, 0.65f, 0.95f);
  EXPECT_GT(ground.g, ground.r + 40) << "ground " << ground.r << "," << ground.g << "," << ground.b;
  EXPECT_GT(ground.g, ground.b + 40);
  // The orange player capsule stands right of centre, the dark green tree crown left of it.
  bool orange = false, crown = false;
  for (int y = int(0.45f * 640); y < int(0.7f * 640); ++y)
    for (int x = 0; x < 360; ++x) {
      Image::Pixel p = img.At(x, y);
      if (x > 180 && p.r > 170 && p.g > 60 && p.g < 150 && p.b < 90) orange = true;
      if (x < 180 && p.g > p.r + 30 && p.g > p.b + 10 && p.g < 150) crown = true;
    }
  EXPECT_TRUE(orange) << "no capsule pixels right of centre";
  EXPECT_TRUE(crown) << "no tree crown pixels left of centre";
  // Somewhere the sun's shadow darkens the ground.
  int darkest = 255 * 3;
  for (int y = int(0.55f * 640); y < 640; ++y)
    for (int x = 0; x < 360; ++x) {
      Image::Pixel p = img.At(x, y);
      if (p.g > p.r && p.g > p.b) darkest = std::min(darkest, p.r + p.g + p.b);
    }
  EXPECT_LT(darkest, ground.r + ground.g + ground.b - 60) << "no shadow on the ground";

  // The HUD over the world, at canvas scale 0.5: a pink panel with rounded corners in the
  // top-right corner (pixels 230..350 x 10..60), a gold coin emoji at its left and the white
  // number "88" right of the middle.
  auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
  };
  auto pink = [](Image::Pixel p) {
    return std::abs(p.r - 230) < 25 && std::abs(p.g - 51) < 25 && std::abs(p.b - 153) < 25;
  };
  Image::Pixel panel = img.Mean(268 / 360.0f, 25 / 640.0f, 280 / 360.0f, 45 / 640.0f);
  EXPECT_TRUE(pink(panel)) << "panel " << panel.r << "," << panel.g << "," << panel.b;
  EXPECT_TRUE(pink(img.At(233, 35))) << "the panel's left edge";
  EXPECT_FALSE(pink(img.At(231, 11))) << "the panel's corner is rounded off";
  EXPECT_FALSE(pink(img.At(220, 35))) << "nothing pink left of the panel";
  int white = count(285, 20, 335, 50, [](Image::Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; });
  EXPECT_GT(white, 40) << "the number's glyphs";
  EXPECT_EQ(count(268, 20, 282, 50, [](Image::Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 0)
      << "no glyph pixels between the icon and the number";
  int gold = count(234, 19, 266, 51, [](Image::Pixel p) { return p.r > 190 && p.g > 130 && p.b < 100; });
  EXPECT_GT(gold, 40) << "the coin emoji in its colours";
}

INSTANTIATE_TEST_SUITE_P(Contexts, ScreenshotInContext, ::testing::Values("es", "core"));

TEST_F(WindowRun, ThreeThousandPartsCostADrawCallPerMeshKindAndPass) {
  // 3,000 parts of five kinds in many sizes, positions and colours.
  fs::create_directories(dir_ / "game" / "scenes");
  std::ofstream scene(dir_ / "game" / "scenes" / "Crowd.json");
  scene << "{\"objects\": [\n"
           "{\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": {\"x\": 0, \"y\": 60, \"z\": -60},"
           " \"euler\": {\"x\": 45, \"y\": 0, \"z\": 0}, \"components\": [{\"type\": \"Camera\"}]},\n"
           "{\"name\": \"Sun\", \"euler\": {\"x\": 50, \"y\": 30, \"z\": 0}, \"components\": [{\"type\": \"Light\"}]}";
  const char* kinds[] = {"BoxShape", "CylinderShape", "ConeShape", "SphereShape", "CapsuleShape"};
  for (int i = 0; i < 3000; ++i) {
    float s = 0.5f + (i % 7) * 0.2f;
    std::string size = i % 5 == 0 ? "\"size\": {\"x\": " + std::to_string(s) + ", \"y\": 1, \"z\": 1}"
                       : i % 5 == 4 ? "\"radius\": 0.3, \"height\": 1.2"
                                    : "\"radius\": " + std::to_string(s * 0.5f);
    scene << ",\n{\"name\": \"P" << i << "\", \"position\": {\"x\": " << (i % 60) - 30 << ", \"y\": 0, \"z\": "
          << (i / 60) - 25 << "}, \"components\": [{\"type\": \"" << kinds[i % 5] << "\", \"fields\": {" << size
          << ", \"color\": {\"r\": " << (i % 10) / 10.0 << ", \"g\": 0.5, \"b\": 0.5, \"a\": 1}}}]}";
  }
  scene << "\n]}\n";
  scene.close();
  fs::path png = dir_ / "crowd.png";
  GameRun r = Game("--game-data '" + (dir_ / "game").string() + "' --scene Crowd --window 180x320 --screenshot-frame 1"
               " --screenshot '" + png.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Stat(r.output, "instances"), 3000) << r.output;
  EXPECT_EQ(Stat(r.output, "meshes"), 5) << r.output;
  // Sky, then one call per mesh kind in the shadow pass and one in the scene pass.
  EXPECT_EQ(Stat(r.output, "draw_calls"), 1 + 5 + 5) << r.output;
  EXPECT_EQ(Load(png).width, 180);
}

TEST_F(WindowRun, ACharacterHiddenBySceneryShowsThroughAsItsSilhouetteTint) {
  // A grey wall straight ahead of the camera, a red ball behind it and a red ball beside it in
  // plain view; the balls carry a green silhouette or none.
  auto shoot = [&](bool silhouette, const char* name) {
    fs::create_directories(dir_ / "game" / "scenes");
    std::ofstream scene(dir_ / "game" / "scenes" / "Hidden.json");
    std::string marker = silhouette ? ", {\"type\": \"Silhouette\", \"fields\": {\"color\": "
                                      "{\"r\": 0, \"g\": 1, \"b\": 0, \"a\": 0.9}}}"
                                    : "";
    auto ball = [&](const char* n, float x, float z) {
      return std::string("{\"name\": \"") + n + "\", \"position\": {\"x\": " + std::to_string(x) +
             ", \"y\": 0, \"z\": " + std::to_string(z) + "}, \"components\": [{\"type\": \"SphereShape\", "
             "\"fields\": {\"radius\": 1, \"color\": {\"r\": 1, \"g\": 0, \"b\": 0, \"a\": 1}}}" +
             marker + "]}";
    };
    scene << "{\"objects\": [\n"
             "{\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": {\"x\": 0, \"y\": 0, \"z\": -10},"
             " \"components\": [{\"type\": \"Camera\"}]},\n"
             "{\"name\": \"Wall\", \"position\": {\"x\": -1, \"y\": 0, \"z\": 0}, \"components\": [{\"type\": "
             "\"BoxShape\", \"fields\": {\"size\": {\"x\": 3, \"y\": 3, \"z\": 0.5}, \"color\": {\"r\": 0.5, \"g\": "
             "0.5, \"b\": 0.5, \"a\": 1}}}]},\n"
          << ball("Hidden", -1, 5) << ",\n" << ball("In View", 2.2f, 0) << "\n]}\n";
    scene.close();
    fs::path png = dir_ / name;
    GameRun r = Game("--game-data '" + (dir_ / "game").string() +
                     "' --scene Hidden --window 360x640 --screenshot-frame 2 --screenshot '" + png.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Load(png);
  };
  Image plain = shoot(false, "plain.png");
  Image seen = shoot(true, "seen.png");
  ASSERT_EQ(plain.width, 360);
  ASSERT_EQ(seen.width, 360);
  // The wall's middle, in front of the hidden ball: grey without, green-tinted with.
  auto wallMiddle = [](const Image& img) { return img.Mean(0.22f, 0.47f, 0.3f, 0.53f); };
  Image::Pixel without = wallMiddle(plain), with = wallMiddle(seen);
  EXPECT_LT(std::abs(without.g - without.r), 12) << "grey wall " << without.r << "," << without.g << "," << without.b;
  EXPECT_GT(with.g, with.r + 60) << "the ball shows through " << with.r << "," << with.g << "," << with.b;
  // The wall's edge, where no ball is behind it, stays grey either way.
  Image::Pixel edge = seen.Mean(0.05f, 0.38f, 0.1f, 0.42f);
  EXPECT_LT(std::abs(edge.g - edge.r), 12) << "edge " << edge.r << "," << edge.g << "," << edge.b;
  // The ball in plain view is drawn as itself: red, no tint.
  Image::Pixel inView = seen.Mean(0.82f, 0.48f, 0.86f, 0.52f);
  Image::Pixel inViewPlain = plain.Mean(0.82f, 0.48f, 0.86f, 0.52f);
  EXPECT_GT(inView.r, inView.g + 60) << "in view " << inView.r << "," << inView.g << "," << inView.b;
  EXPECT_LT(std::abs(inView.g - inViewPlain.g), 6);
}

TEST_F(WindowRun, WithoutADisplayAWindowedStartFailsPointingToHeadless) {
  GameRun r = Game("--seconds 1", false);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("frames="), std::string::npos) << "nothing was played";
  GameRun headless = Game("--headless --screenshot x.png", false);
  EXPECT_EQ(headless.status, 2);
  EXPECT_NE(headless.output.find("--screenshot needs a window"), std::string::npos) << headless.output;
}

}  // namespace
