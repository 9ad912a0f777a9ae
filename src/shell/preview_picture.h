// The saver's own pictures: the preview's (bitmap 112) and the
// configuration dialog's (bitmap 107), PNG files rendered from a frame of
// the journey when the program is built, kept beside the program or, once
// installed, in its share directory. The Windows program carries them as
// bitmap resources made from the same files.
#pragma once

#include <string>

constexpr char kPreviewPictureFile[] = "vantorel-preview.png";  // 155 x 115
constexpr char kDialogPictureFile[] = "vantorel-dialog.png";    // 4:3, cut to the dialog's picture frame

constexpr int kPreviewPictureWidth = 155;
constexpr int kPreviewPictureHeight = 115;

// The same pictures as bitmap resources of the program, where it has them.
constexpr int kPreviewBitmapId = 112;
constexpr int kDialogBitmapId = 107;

// The path of one of the pictures: beside the program, else in the data
// directory that the settings default to; the first of them when neither
// holds it.
std::string findSaverPicture(const std::string& fileName);
