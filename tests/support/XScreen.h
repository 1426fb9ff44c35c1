#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

// A test's own connection to an X server (an XvfbDisplay): pictures of the
// screen and real input through the XTest extension, which the server
// delivers as if a keyboard and mouse had made it. Header-only.
class XScreen {
public:
    // RGB, row-major, 3 bytes a pixel.
    struct Picture {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> rgb;

        bool empty() const { return rgb.empty(); }
        const uint8_t* at(int32_t x, int32_t y) const {
            return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        }
        // Distinct colours in the rectangle (the whole picture by default).
        size_t countColours(int32_t x0 = 0, int32_t y0 = 0, int32_t x1 = -1, int32_t y1 = -1) const {
            if (x1 < 0) {
                x1 = width;
            }
            if (y1 < 0) {
                y1 = height;
            }
            std::set<uint32_t> colours;
            for (int32_t y = y0; y < y1; ++y) {
                for (int32_t x = x0; x < x1; ++x) {
                    const uint8_t* p = at(x, y);
                    colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
                }
            }
            return colours.size();
        }
        // The share of pixels in the rectangle that `test` accepts.
        template <typename Test>
        double share(Test test, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
            size_t hits = 0;
            size_t all = 0;
            for (int32_t y = y0; y < y1; ++y) {
                for (int32_t x = x0; x < x1; ++x) {
                    const uint8_t* p = at(x, y);
                    hits += test(p[0], p[1], p[2]) ? 1 : 0;
                    ++all;
                }
            }
            return all == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(all);
        }
        bool writePng(const std::string& path) const {
            FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) {
                return false;
            }
            png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
            png_infop info = png_create_info_struct(png);
            if (setjmp(png_jmpbuf(png))) {
                png_destroy_write_struct(&png, &info);
                std::fclose(file);
                return false;
            }
            png_init_io(png, file);
            png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                         PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (int32_t y = 0; y < height; ++y) {
                png_write_row(png, const_cast<uint8_t*>(at(0, y)));
            }
            png_write_end(png, nullptr);
            png_destroy_write_struct(&png, &info);
            return std::fclose(file) == 0;
        }
    };

    explicit XScreen(const std::string& displayName) : display(XOpenDisplay(displayName.c_str())) {}
    ~XScreen() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool isOpen() const { return display != nullptr; }

    // The first mapped top-level window named `title`, or 0.
    Window findWindow(const std::string& title) const {
        Window root = DefaultRootWindow(display);
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count && found == 0; ++i) {
                char* name = nullptr;
                if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                    XWindowAttributes attributes{};
                    if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                        attributes.map_state == IsViewable) {
                        found = children[i];
                    }
                    XFree(name);
                }
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
        return found;
    }

    // The window's contents as shown (0: the whole screen).
    Picture grab(Window window = 0) const {
        Picture picture;
        if (window == 0) {
            window = DefaultRootWindow(display);
        }
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0) {
            return picture;
        }
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return picture;
        }
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.rgb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
        for (int32_t y = 0; y < picture.height; ++y) {
            for (int32_t x = 0; x < picture.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* out = const_cast<uint8_t*>(picture.at(x, y));
                out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
                out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
                out[2] = static_cast<uint8_t>(pixel & image->blue_mask);
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // Where the window's top-left corner is on the screen.
    void originOf(Window window, int32_t& x, int32_t& y) const {
        Window child = 0;
        int rx = 0;
        int ry = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rx, &ry, &child);
        x = rx;
        y = ry;
    }

    // Moves and sizes a top-level window as a player's dragging would; with
    // no window manager on the server the request is carried out as made.
    void place(Window window, int32_t x, int32_t y, uint32_t width, uint32_t height) {
        XMoveResizeWindow(display, window, x, y, width, height);
        XFlush(display);
    }

    void moveMouse(int32_t x, int32_t y) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XFlush(display);
        lastX = x;
        lastY = y;
    }
    // From where the test last put the pointer: the server reports that
    // difference as the device's own movement, which a program that holds
    // the pointer in relative mode reads.
    void moveMouseBy(int32_t dx, int32_t dy) { moveMouse(lastX + dx, lastY + dy); }
    // From wherever the pointer is now, even where the program has moved it
    // back to the middle of its window.
    void nudgeMouse(int32_t dx, int32_t dy) {
        XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
        XFlush(display);
    }
    // Button 1 left, 3 right, 4 and 5 the wheel.
    void button(unsigned int number, bool down) {
        XTestFakeButtonEvent(display, number, down ? True : False, CurrentTime);
        XFlush(display);
    }
    // A press and its release in one request: both reach the program
    // together, inside one of its frames.
    void click(unsigned int number = 1) {
        XTestFakeButtonEvent(display, number, True, CurrentTime);
        XTestFakeButtonEvent(display, number, False, CurrentTime);
        XFlush(display);
    }
    void key(KeySym symbol, bool down) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
        XFlush(display);
    }
    void tap(KeySym symbol) {
        key(symbol, true);
        key(symbol, false);
    }
    // Letters, digits and spaces; capitals with Shift held.
    void type(const std::string& text) {
        for (const char c : text) {
            const std::string name = c == ' ' ? "space" : std::string(1, c);
            const bool capital = c >= 'A' && c <= 'Z';
            if (capital) {
                key(XK_Shift_L, true);
            }
            tap(XStringToKeysym(name.c_str()));
            if (capital) {
                key(XK_Shift_L, false);
            }
        }
    }

private:
    Display* display;
    int32_t lastX = 0;
    int32_t lastY = 0;
};
