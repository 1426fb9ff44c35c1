#pragma once

#include "Renderer/Matrix.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/GLTestEnvironment.h"

#include <epoxy/gl.h>
#include <png.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The user interface's drawing set-up over the headless GL context: the
// repository's common material group, a texture manager whose images a test
// may put in place by name (others are decoded from the asset root's PNG
// files), and a screen projection of the frame (y down, one unit a pixel).
// The image platform is the process-wide one while a test runs, so the
// files a test adds to it are what fonts read. Header-only.
class GuiTestEnvironment : public GLTestEnvironment {
public:
    // One vertex of a mesh, read back from its GPU buffer: position, colour
    // bytes and the texture coordinate in 0..1.
    struct MeshVertex {
        float x, y, z;
        std::array<uint8_t, 4> color;
        float u, v;
    };

protected:
    class ImagePlatform : public TestAppPlatform {
    public:
        std::string getImagePath(const std::string& name, bool inImagesFolder) const override {
            return inImagesFolder ? assetRoot + "images/" + name : name;
        }
        void loadPNG(TextureData& image, const std::string& path, bool) const override {
            const std::string prefix = assetRoot + "images/";
            if (path.rfind(prefix, 0) == 0) {
                const auto found = images.find(path.substr(prefix.size()));
                if (found != images.end()) {
                    image = found->second;
                    return;
                }
            }
            decodePng(image, path);
        }

        std::string getStoragePath() const override { return storagePath; }

        std::string storagePath = "storage";
        // Images (by texture name) ahead of the asset root.
        std::map<std::string, TextureData> images;
    };

    // An RGBA picture of that size, every byte 0.
    static TextureData blankImage(int width, int height) { return TextureData(width, height, false); }

    static void setPixel(TextureData& image, int x, int y, std::array<uint8_t, 4> rgba) {
        std::memcpy(&image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                   static_cast<size_t>(x)) *
                                  4],
                    rgba.data(), 4);
    }

    static void decodePng(TextureData& image, const std::string& path) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
            return;
        }
        png.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
        if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
            png_image_free(&png);
            return;
        }
        image = TextureData();
        image.width = static_cast<int32_t>(png.width);
        image.height = static_cast<int32_t>(png.height);
        image.pixels = std::move(pixels);
    }

    void SetUp() override {
        GLTestEnvironment::SetUp();
        images = std::make_unique<ImagePlatform>();
        materials = std::make_unique<RenderMaterialGroup>();
        materials->loadList("materials/common.json");
        textures = std::make_unique<TextureManager>(*images);
        useScreenProjection(kSize, kSize);
    }

    void TearDown() override {
        textures.reset();
        materials.reset();
        TextureResource::resetBoundTextures();
        images.reset();
        GLTestEnvironment::TearDown();
    }

    static void useScreenProjection(int width, int height) {
        zge::projectionMatrixStack.getTop() = zge::Matrix::ortho(
            0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
        zge::projectionMatrixStack.makeDirty();
    }

    static std::vector<MeshVertex> readVertices(const zge::Mesh& mesh) {
        const zge::VertexFormat& format = mesh.getVertexFormat();
        const size_t stride = format.stride;
        std::vector<uint8_t> bytes(stride * mesh.getVertexCount());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.getVertexBuffer().getBufferObject());
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
        std::vector<MeshVertex> vertices(mesh.getVertexCount());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const uint8_t* record = bytes.data() + i * stride;
            MeshVertex& v = vertices[i];
            std::memcpy(&v.x, record + format.getFieldOffset(zge::VertexField::POSITION), 12);
            if (format.hasField(zge::VertexField::COLOR)) {
                std::memcpy(v.color.data(), record + format.getFieldOffset(zge::VertexField::COLOR), 4);
            }
            if (format.hasField(zge::VertexField::TEXCOORD_0)) {
                uint16_t uv[2];
                std::memcpy(uv, record + format.getFieldOffset(zge::VertexField::TEXCOORD_0), 4);
                v.u = static_cast<float>(uv[0]) / 65535.0f;
                v.v = static_cast<float>(uv[1]) / 65535.0f;
            }
        }
        return vertices;
    }

    std::unique_ptr<ImagePlatform> images;
    std::unique_ptr<RenderMaterialGroup> materials;
    std::unique_ptr<TextureManager> textures;
};
