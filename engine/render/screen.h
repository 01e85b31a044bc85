#pragma once
// The output size in pixels. The app loop sets it from its render device
// every frame (window resizes, rotation); before that it reads 1080 x 1920,
// the reference portrait phone, so code without a device still converts.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int widthPixels, int heightPixels);  // values below 1 read as 1
};

}  // namespace engine
