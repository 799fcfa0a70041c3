// Writes the folder picture and the button looks as PPM files, enlarged, so they can be looked
// at: picture_dump <directory>. Captions are not rasterised here; their boxes are outlined.
#include <cstdio>
#include <string>

#include "ui/folder_picture.h"
#include "ui/my_button.h"
#include "ui/raster_canvas.h"

namespace {

using namespace nf;

// Enlarges by nearest neighbour: each output pixel reads source pixel (x/scale, y/scale). With
// scale 8, output columns 0 to 7 all repeat source column 0, so a 16-wide picture becomes 128
// wide. The P6 header gives the enlarged size and maxval 255, then three raw bytes per pixel
// follow, row by row.
bool WritePpm(const std::string& path, const Canvas& canvas, int scale) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const int w = canvas.Width(), h = canvas.Height();
    std::fprintf(file, "P6\n%d %d\n255\n", w * scale, h * scale);
    for (int y = 0; y < h * scale; ++y) {
        for (int x = 0; x < w * scale; ++x) {
            Color c = canvas.GetPixel({x / scale, y / scale});
            unsigned char rgb[3] = {static_cast<unsigned char>(RedOf(c)),
                                    static_cast<unsigned char>(GreenOf(c)),
                                    static_cast<unsigned char>(BlueOf(c))};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    // Success is judged only by fclose returning 0.
    return std::fclose(file) == 0;
}

// Stands in for a window. Every system and parent colour is the same grey, and the captured
// background is a flat darker grey picture. Timers, mouse capture, focus moves, regions and
// repaints do nothing, so the button's look changes only through the calls main makes.
class DumpHost : public ButtonHost {
public:
    RasterCanvas canvas{0, 0};
    bool isDefault = false;
    Canvas& Surface() override { return canvas; }
    Color SysColor(int) override { return 0xC0C0C0; }
    Color ParentBackColor() override { return 0xC0C0C0; }
    Color ParentTextColor() override { return 0; }
    bool IsDefaultButton() override { return isDefault; }
    Color NearestColor(Color color) override { return color; }
    Picture CaptureBackground(int w, int h) override { return Picture(w, h, 0x808080); }
    void StartHoverTimer() override {}
    void StopHoverTimer() override {}
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void MoveFocus(bool) override {}
    void ApplyRegion(const Region&) override {}
    void EnableWindow(bool) override {}
    void SetPointer(int, int) override {}
    void Invalidate() override {}
    void UpdateNow() override {}
};

// The recorded captions as thin outlines, and the cut region corners in black.
void MarkTexts(RasterCanvas& canvas) {
    // auto drops the reference, so the loop walks a copy and does not depend on whether Frame adds
    // to canvas.texts.
    auto texts = canvas.texts;
    for (const auto& t : texts) canvas.Frame(t.box, t.color);
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the files go to the current directory.
    const std::string dir = argc > 1 ? argv[1] : ".";
    RasterCanvas folder(kFolderPictureWidth, kFolderPictureHeight);
    Picture picture = FolderPicture();
    // The canvas size comes from the constants, while the copy loop uses the picture's own width
    // and height.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) folder.SetPixel({x, y}, picture.At(x, y));
    bool ok = WritePpm(dir + "/folder.ppm", folder, 8);

    // Each of styles 1 to 14 is drawn in six looks; look 5 has no caption and shows the folder
    // picture instead.
    for (int style = 1; style <= 14; ++style) {
        const char* names[] = {"normal", "hover", "focus", "pressed", "disabled", "browse"};
        for (int look = 0; look < 6; ++look) {
            // A new host and button for each look, so no state from the previous look carries
            // over.
            DumpHost host;
            host.canvas.Resize(75, 23);
            MyButton button(host);
            button.LoadProperties(ProgramButtonProperties(look == 5 ? "" : "OK", FontSpec{}));
            if (look == 5) button.SetPictureNormal(FolderPicture());
            // Type, size and Show come before the state event, so the event acts on a laid-out,
            // visible button.
            button.SetButtonType(style);
            button.OnResize(75, 23);
            button.Show();
            if (look == 1) button.OnMouseMove(0, 0, 10, 10);
            if (look == 2) button.OnFocus(true);
            if (look == 3) button.OnMouseDown(kLeftButton, 0, 10, 10);
            if (look == 4) button.SetEnabled(false);
            // Points cut away by the button's region are painted white so its shape shows in the
            // dump.
            for (const Point& p : button.region().removed) host.canvas.SetPixel(p, 0xFFFFFF);
            MarkTexts(host.canvas);
            // The write comes before && ok, so it still runs after an earlier failure; any failure
            // leaves ok false and the exit code 1. At scale 4 a 75 by 23 button becomes 300 by 92.
            ok = WritePpm(dir + "/style" + std::to_string(style) + "_" + names[look] + ".ppm",
                          host.canvas, 4) &&
                 ok;
        }
    }
    if (!ok) std::fprintf(stderr, "could not write the pictures to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
