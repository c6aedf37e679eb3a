#pragma once

#include "../render/TGATestSupport.h"
#include "Held.h"
#include "TempDir.h"

#include "core/io/VekFileSystem.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A data directory of the test's own with "data/meshes/", "data/textures/" and "data/anims/".
// Textures load without uploading, so no GL context is needed.
class SceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDirectory = VekFileSystem::resourcesDirectory();
        savedDefaults = VekTexture::loadDefaults;
        VekFileSystem::setDataDirectory(dir.path());
        VekTexture::loadDefaults.loadFlags = VekTextureLoadFlags::ReuseShareable;
        for (const char* sub : {"data/meshes", "data/textures", "data/anims"})
            std::filesystem::create_directories(dir.file(sub));
    }
    void TearDown() override {
        VekTexture::loadDefaults = savedDefaults;
        VekFileSystem::setDataDirectory(savedDirectory);
    }

    std::string meshPath(const std::string& name) const {
        return dir.file("data/meshes/" + name + ".vms");
    }
    std::string writeMesh(const std::string& name, const std::string& json) const {
        return dir.write("data/meshes/" + name + ".vms", json);
    }
    // A 2 x 2 red texture file.
    std::string writeTexture(const std::string& name) const {
        TGATest::Picture red{2, 2, 3, std::vector<uint8_t>(12, 0)};
        for (size_t i = 0; i < red.bytes.size(); i += 3)
            red.bytes[i] = 0xFF;
        return dir.write("data/textures/" + name + ".tga", TGATest::file(red, {}));
    }

    TempDir dir;
    std::string savedDirectory;
    VekTextureLoadDefaults savedDefaults;
};

// In a namespace of their own: other test helpers of this binary have names like these.
namespace SceneTest {

// A mesh of n vertices along x (vertex i at (i, 0, 0)), with triangles (0, 1, 2), (1, 2, 3)...
// and, when asked, vertex normals (0, 0, 1).
inline VekMesh* stripMesh(uint32_t n, bool normals = false) {
    auto* mesh = new VekMesh();
    mesh->allocateVertices(n);
    for (uint32_t i = 0; i < n; ++i)
        mesh->vertices()[i].set(float(i), 0, 0);
    if (n >= 3) {
        mesh->allocateTriangles(n - 2);
        for (uint32_t i = 0; i + 2 < n; ++i)
            mesh->triangles()[i].set(int32_t(i), int32_t(i + 1), int32_t(i + 2));
    }
    if (normals) {
        mesh->allocateVertexNormals(n);
        for (uint32_t i = 0; i < n; ++i)
            mesh->vertexNormals()[i].set(0, 0, 1);
    }
    return mesh;
}

} // namespace SceneTest
