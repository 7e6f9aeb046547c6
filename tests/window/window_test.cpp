// The game in a real window on a virtual X server (xvfb-run): frames, shots, scripts, closing,
// and the renderer it chooses.
#include <gtest/gtest.h>

#include "tests/support/files.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/sdl/software_gl.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using test::read_file;

bool png_size(const std::string& path, int& w, int& h) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

// One X server for every run, so that parallel tests never race for a display number.
TEST(Window, RunsFramesTakesShotsAndFollowsScriptsUnderXvfb) {
  const char* bin = std::getenv("QV_GAME_BIN");
  if (!bin) GTEST_SKIP() << "QV_GAME_BIN is set by ctest";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  test::TempDir dir;
  auto f = [&](const char* name) { return dir.file(name); };
  std::ofstream(f("quit.txt")) << "# stop before the second shot\n3 key down z\n12 quit\n";
  std::ofstream script(f("run.sh"));
  // The X, GL and D-Bus libraries a real window loads keep memory to the end of the process;
  // leak checks of our own code run in the headless tests.
  script << "export SDL_AUDIODRIVER=dummy\n"
         << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
         << "G='" << bin << "'\nD='" << dir.path().string() << "'\n"
         << "s=$(date +%s%N)\n"
         << "\"$G\" --save-dir \"$D\" --frames 30 --display 320x200 --shot 10:\"$D/a.png\" "
            "--shot 10:\"$D/b.png\"; echo $? > \"$D/rc1\"\n"
         << "echo $(( ($(date +%s%N) - s) / 1000000 )) > \"$D/ms1\"\n"
         << "\"$G\" --save-dir \"$D\" --mute --input \"$D/quit.txt\" --shot 5:\"$D/c.png\" "
            "--shot 20:\"$D/d.png\"; echo $? > \"$D/rc2\"\n"
         << "\"$G\" --save-dir \"$D\" --frames 5 --shot 2:/nonexistent-dir/x.png; "
            "echo $? > \"$D/rc3\"\n"
         << "\"$G\" --save-dir \"$D\" --mute --frames 60 --fight 1:2:rm_map_1 "
            "--shot 50:\"$D/e.png\"; echo $? > \"$D/rc4\"\n"
         << "\"$G\" --save-dir \"$D\" --mute --frames 60 --fight 1:2:rm_nowhere; "
            "echo $? > \"$D/rc5\"\n";
  script.close();
  std::string cmd =
      "xvfb-run -a -s '-screen 0 1024x768x24' sh '" + f("run.sh") + "' 2>'" + f("stderr.txt") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(f("stderr.txt"));

  EXPECT_EQ(read_file(f("rc1")), "0\n") << read_file(f("stderr.txt"));
  int w = 0, h = 0;
  ASSERT_TRUE(png_size(f("a.png"), w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  EXPECT_TRUE(png_size(f("b.png"), w, h));  // two shots of one frame

  EXPECT_EQ(read_file(f("rc2")), "0\n");
  ASSERT_TRUE(png_size(f("c.png"), w, h));
  EXPECT_EQ(w, 1280);  // the default display
  EXPECT_EQ(h, 720);
  EXPECT_FALSE(png_size(f("d.png"), w, h));  // the script quit at frame 12

  EXPECT_EQ(read_file(f("rc3")), "1\n");  // a shot that cannot be written fails the run
  EXPECT_EQ(read_file(f("rc4")), "0\n");  // --fight works in the window too
  EXPECT_TRUE(png_size(f("e.png"), w, h));
  EXPECT_EQ(read_file(f("rc5")), "2\n");  // and an unknown room stops it
  // 30 frames at 60 per second take half a second: the loop waits for its frames.
  EXPECT_GE(std::stoi("0" + read_file(f("ms1"))), 480);
  // A virtual X server has no GPU: each run says once that SDL's software renderer draws.
  const std::string err = read_file(f("stderr.txt"));
  const std::string software = "drawing with SDL's software renderer";
  int said = 0;
  for (std::size_t at = 0; (at = err.find("drawing with", at)) != std::string::npos; ++at) {
    ++said;
    EXPECT_EQ(err.compare(at, software.size(), software), 0) << err.substr(at, 80);
  }
  EXPECT_EQ(said, 5);
}

TEST(Window, AGlDrawnByTheCpuIsToldFromAGpu) {
  struct Case {
    const char* name;
    bool cpu;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Software Rasterizer (swrast)", true},
               {"LLVMPIPE", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
               {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
               {"opengl", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(is_software_gl(c.name), c.cpu) << c.name;
}

}  // namespace
}  // namespace qv
