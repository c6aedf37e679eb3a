#pragma once

#include "TempDir.h"
#include "TestGL.h"

#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "core/object/VekObject.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekCamera3D.h"
#include "render/VekMatrixStack.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// In a namespace of their own: other test helpers of this binary have names like these.
namespace Object3DTest {

// Holds one reference and releases it at the end of the scope.
template <class T> struct Ref {
    T* object = nullptr;
    Ref() = default;
    explicit Ref(T* o) : object(o) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { vekRelease(object); }
    T* operator->() const { return object; }
    T* get() const { return object; }
    T** out() { return &object; }
};

// Notes the tags of the objects drawn.
struct TagLog : VekObject3DDelegate {
    std::vector<uint32_t> tags;
    void objectWillRender(VekObject3D* object) override { tags.push_back(object->tag()); }
};

// A parsed JSON text, deleted at the end of the scope.
struct Json {
    cJSON* root;
    explicit Json(const char* text) : root(cJSON_Parse(text)) {}
    explicit Json(cJSON* tree) : root(tree) {}
    Json(const Json&) = delete;
    ~Json() { cJSON_Delete(root); }
    std::string print() const {
        char* text = cJSON_PrintUnformatted(root);
        std::string copy = text ? text : "";
        cJSON_free(text);
        return copy;
    }
};

// A temporary program directory with its "data/" below it, put back afterwards.
class ProgramDirectory {
public:
    ProgramDirectory() : saved_(VekFileSystem::resourcesDirectory()) {
        VekFileSystem::setDataDirectory(dir_.path());
    }
    ~ProgramDirectory() { VekFileSystem::setDataDirectory(saved_); }
    ProgramDirectory(const ProgramDirectory&) = delete;

    // Writes a file below the directory, making its folders; returns its path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(
            std::filesystem::path(dir_.file(relative)).parent_path());
        return dir_.write(relative, bytes);
    }
    std::string file(const std::string& relative) const { return dir_.file(relative); }

private:
    TempDir dir_;
    std::string saved_;
};

// A square of the given side in the plane z = 0, centred on the origin and facing +z (two
// counter-clockwise triangles). Caller owns one reference.
inline VekMesh* newQuad(float side = 1.0f) {
    auto* mesh = new VekMesh;
    const float h = side / 2;
    mesh->allocateVertices(4);
    mesh->vertices()[0].set(-h, -h, 0);
    mesh->vertices()[1].set(h, -h, 0);
    mesh->vertices()[2].set(h, h, 0);
    mesh->vertices()[3].set(-h, h, 0);
    mesh->allocateTriangles(2);
    mesh->triangles()[0].set(0, 1, 2);
    mesh->triangles()[1].set(0, 2, 3);
    return mesh;
}

// Pixel channels within 2 of the expected bytes (0xRRGGBB).
inline void expectPixel(uint32_t rgba, uint32_t rgb, const std::string& where) {
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(double(rgba >> (shift + 8) & 0xFF), double(rgb >> shift & 0xFF), 2.0)
            << where << ", channel shift " << shift;
}

// A real 64 x 64 GL context with a current matrix stack and a current perspective camera at
// (0, 0, 5) looking down -z (60 degrees, near 1, far 100) that keeps a world frustum; the
// buffers cleared to black. Everything is put back afterwards.
class SceneGLTest : public ::testing::Test {
protected:
    static constexpr int32_t Size = 64;

    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure(Size, Size));
        VekDevice::shared()->setDisplaySize(float(Size), float(Size));
        VekMatrixStack::createCurrent(VekMatrixStackFlags::Projection |
                                      VekMatrixStackFlags::ModelView);
        camera_ = new VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
        camera_->fitToDisplay();
        camera_->setFieldOfView(60.0f);
        camera_->setNearAndFarPlanes(1.0f, 100.0f);
        camera_->setPosition(0.0f, 0.0f, 5.0f);
        VekCamera::setCurrent(camera_);
        resetGL();
        clear(0x000000);
    }
    void TearDown() override {
        vekReleaseAndClear(camera_);
        VekCamera::destroyCurrent();
        VekMatrixStack::destroyCurrent();
        resetGL();
    }
    static void resetGL() {
        glViewport(0, 0, Size, Size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_VERTEX_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    static void clear(uint32_t rgb) {
        glClearColor(float(rgb >> 16 & 0xFF) / 255.0f, float(rgb >> 8 & 0xFF) / 255.0f,
                     float(rgb & 0xFF) / 255.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The camera's projection with the model-view at the world origin: where update passes run.
    void beginUpdate() { camera_->applyProjection(); }
    // The camera's view on top: where draw passes run.
    void beginDraw() { camera_->applyViewMatrix(); }
    // One frame of an object tree: update pass, then draw pass. The update's result.
    int32_t frame(VekObject3D* object) {
        beginUpdate();
        const int32_t result = object->updateAndCull(nullptr, nullptr, nullptr, 1.0 / 60.0);
        beginDraw();
        object->renderTree();
        return result;
    }
    static uint32_t centre() { return TestGL::pixel(Size / 2, Size / 2); }

    VekCamera3D* camera_ = nullptr;
};

} // namespace Object3DTest
