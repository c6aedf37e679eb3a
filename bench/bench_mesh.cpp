// Mesh costs: reading a 50,000-triangle VEKMSH file (reported as bytes of JSON per second), and
// one blend of a shaped mesh of 10,000 vertices with vertex normals and 3 shapes, as a part does
// each frame a weight changes.
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/mesh/VekShapedMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A grid of (side + 1)^2 vertices and 2 * side^2 triangles, with vertex normals, one rgba
// colour layer and one texture layer: the parts a scene mesh has.
VekMesh* gridMesh(uint32_t side) {
    // For side 159 the grid has n = 160, which gives 25,600 vertices and 2 * 159 * 159 = 50,562
    // triangles.
    const uint32_t n = side + 1;
    auto* mesh = new VekMesh();
    mesh->allocateVertices(n * n);
    mesh->allocateVertexNormals(n * n);
    mesh->createVertexColorsLayers(1);
    VekMeshVertexColorsLayer* colours = mesh->vertexColorsLayerAt(0);
    // Four values per vertex, one per rgba channel, stored at i * 4 + k.
    colours->allocateValues(n * n, 4);
    mesh->createTextureLayers(1);
    VekMeshTextureLayer* uv = mesh->textureLayerAt(0);
    uv->allocateTexCoords(n * n);
    for (uint32_t y = 0; y < n; ++y) {
        for (uint32_t x = 0; x < n; ++x) {
            const uint32_t i = y * n + x;
            const float fx = float(x) / float(side), fy = float(y) / float(side);
            mesh->vertices()[i].set(fx * 10.0f, std::sin(fx * 6.0f) * std::cos(fy * 5.0f),
                                    fy * 10.0f);
            mesh->vertexNormals()[i].set(0.1f * fx, 0.99f, 0.1f * fy);
            for (uint32_t k = 0; k < 4; ++k)
                colours->values()[i * 4 + k] = 0.25f * float(k) + 0.001f * float(x);
            uv->setTexCoord(i, fx, fy);
        }
    }
    mesh->allocateTriangles(2 * side * side);
    for (uint32_t y = 0, t = 0; y < side; ++y) {
        for (uint32_t x = 0; x < side; ++x) {
            // a is the cell's corner, b is the next vertex in the row, c is the same column one
            // row on, and d is diagonal from a. With side 2 (n = 3), cell (0, 0) gives a=0, b=1,
            // c=3, d=4, and the triangles (0,3,1) and (1,3,4).
            const int32_t a = int32_t(y * n + x), b = a + 1, c = a + int32_t(n), d = c + 1;
            mesh->triangles()[t++].set(a, c, b);
            mesh->triangles()[t++].set(b, c, d);
        }
    }
    // Face normals are derived from the triangles, so they are computed only after every triangle
    // is set.
    mesh->computeFaceNormals();
    return mesh;
}

void BM_LoadMeshFile(benchmark::State& state) {
    // 159 x 159 cells: 50,562 triangles.
    VekMesh* source = gridMesh(159);
    // mkstemp fills in the XXXXXX and creates the file. The descriptor is closed at once because
    // saveFile opens the path by name.
    char path[] = "/tmp/vekbench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        vekRelease(source);
        return;
    }
    close(fd);
    source->saveFile(path, false);
    FILE* file = std::fopen(path, "rb");
    // The file's size in bytes, found by seeking to its end, feeds both file_MB and the
    // bytes-per-second rate.
    std::fseek(file, 0, SEEK_END);
    const long bytes = std::ftell(file);
    std::fclose(file);

    auto* mesh = new VekMesh();
    for (auto _ : state) {
        const int32_t result = mesh->loadFile(path);
        benchmark::DoNotOptimize(result);
    }
    // This count comes from the last load in the timed loop.
    state.counters["triangles"] = double(mesh->triangleCount());
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    vekRelease(mesh);
    vekRelease(source);
    std::remove(path);
}
BENCHMARK(BM_LoadMeshFile)->Unit(benchmark::kMillisecond);

void BM_ShapedBlend(benchmark::State& state) {
    constexpr uint32_t Vertices = 10000;
    constexpr uint16_t Shapes = 3;
    auto* source = new VekMesh();
    source->allocateVertices(Vertices);
    source->allocateVertexNormals(Vertices);
    for (uint32_t i = 0; i < Vertices; ++i) {
        // The base mesh lies along x with normals up. Shape s raises every vertex to y = s + 1 and
        // turns its normal to +z, so any nonzero weight moves every vertex.
        source->vertices()[i].set(float(i), 0, 0);
        source->vertexNormals()[i].set(0, 1, 0);
    }
    source->createShapes(Shapes);
    const char* names[Shapes] = {"open", "smile", "blink"};
    for (uint16_t s = 0; s < Shapes; ++s) {
        VekMeshShape* shape = source->shapeAt(s);
        shape->setName(names[s]);
        shape->allocateVertices(Vertices);
        shape->allocateVertexNormals(Vertices);
        for (uint32_t i = 0; i < Vertices; ++i) {
            shape->vertices()[i].set(float(i), float(s + 1), 0);
            shape->vertexNormals()[i].set(0, 0, 1);
        }
    }
    auto* mesh = new VekShapedMesh(VekMeshCopyMask::All);
    mesh->setSourceMesh(source);
    for (uint16_t s = 0; s < Shapes; ++s)
        mesh->setShapeWeight(names[s], 0.5f);
    float weight = 0.0f;
    for (auto _ : state) {
        // The weight rises by 0.01 per iteration and drops to 0 after passing 1. Since each
        // iteration sets a new weight, commitChanges always has a change to blend.
        weight = weight > 1.0f ? 0.0f : weight + 0.01f;
        mesh->setShapeWeightAt(0, weight);
        mesh->commitChanges();
        benchmark::DoNotOptimize(mesh->vertices());
    }
    state.counters["vertices"] = Vertices;
    vekRelease(mesh);
    vekRelease(source);
}
BENCHMARK(BM_ShapedBlend)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
