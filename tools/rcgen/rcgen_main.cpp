// rcgen: the generated parts of the Windows program's resources, made by the
// Linux build for the Windows one.
//   rcgen script OUT.rc             dialogs 101 and 105 from the very
//                                   templates the program shows, and the
//                                   BITMAP statements of bitmaps 107 and 112
//   rcgen dialog-bitmap IN.png OUT.bmp   the configuration dialog's picture,
//                                   fitted to its frame (bitmap 107)
//   rcgen bitmap IN.png OUT.bmp     a picture as it is (bitmap 112)
//   rcgen icon OUT.ico [PNG_DIR]    the program's icon (icon 111); with
//                                   PNG_DIR, each size also as a PNG to look at
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "cover_picture.h"
#include "dialog_script.h"
#include "ico_file.h"
#include "planet_icon.h"
#include "platform/headless/png_image.h"
#include "shell/config_dialog_resources.h"
#include "shell/preview_picture.h"

namespace {

constexpr char kDialogBitmapFile[] = "vantorel-dialog.bmp";
constexpr char kPreviewBitmapFile[] = "vantorel-preview.bmp";
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 256};

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::fprintf(stderr, "rcgen: cannot write %s\n", path.c_str());
  return false;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return !bytes.empty() && writeFile(path, std::string(bytes.begin(), bytes.end()));
}

const platform::DialogControl* pictureOf(const platform::DialogTemplate& dialog) {
  for (const platform::DialogControl& control : dialog.controls)
    if (control.kind == platform::ControlKind::Picture) return &control;
  return nullptr;
}

int script(const std::string& output) {
  std::string text =
      "// Made by rcgen from the dialog templates of src/shell/config_dialog_resources.cpp.\n\n" +
      rcgen::dialogScript(configDialogResource("")) + "\n" + rcgen::dialogScript(aboutBoxResource()) + "\n";
  text += std::to_string(kDialogBitmapId) + " BITMAP \"" + kDialogBitmapFile + "\"\n";
  text += std::to_string(kPreviewBitmapId) + " BITMAP \"" + kPreviewBitmapFile + "\"\n";
  return writeFile(output, text) ? 0 : 1;
}

int bitmap(const std::string& input, const std::string& output, bool fitToDialog) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  if (!image::readPng(input, width, height, rgba)) {
    std::fprintf(stderr, "rcgen: cannot read the PNG %s\n", input.c_str());
    return 1;
  }
  if (fitToDialog) {
    const platform::DialogTemplate dialog = configDialogResource("");
    const rcgen::PixelSize area = rcgen::pictureAreaPixels(*pictureOf(dialog));
    rgba = rcgen::coverPicture(rgba, width, height, area.width, area.height);
    width = area.width;
    height = area.height;
  }
  return writeFile(output, rcgen::bmpFile(width, height, rgba)) ? 0 : 1;
}

int icon(const std::string& output, const std::string& pngDirectory) {
  std::vector<rcgen::IconPicture> pictures;
  for (int size : kIconSizes) {
    pictures.push_back({size, rcgen::planetIcon(size)});
    const std::string png = pngDirectory + "/icon-" + std::to_string(size) + ".png";
    if (!pngDirectory.empty() && !image::writePng(png, size, size, pictures.back().rgba)) {
      std::fprintf(stderr, "rcgen: cannot write %s\n", png.c_str());
      return 1;
    }
  }
  return writeFile(output, rcgen::icoFile(pictures)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "script") return script(args[1]);
  if (args.size() == 3 && args[0] == "dialog-bitmap") return bitmap(args[1], args[2], true);
  if (args.size() == 3 && args[0] == "bitmap") return bitmap(args[1], args[2], false);
  if ((args.size() == 2 || args.size() == 3) && args[0] == "icon") return icon(args[1], args.size() == 3 ? args[2] : "");
  std::fprintf(stderr,
               "usage: rcgen script OUT.rc | dialog-bitmap IN.png OUT.bmp | bitmap IN.png OUT.bmp | "
               "icon OUT.ico [PNG_DIR]\n");
  return 2;
}
