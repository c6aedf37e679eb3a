// Men in hoods: the scene's placeholders become black butterflies made of the template meshes,
// shown, flapping and wandering by the scene's hide actions; missing templates leave them out.
#include "ScenePartTestSupport.h"

#include "core/math/VekColor4F.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/strips/Strips.h"
#include "scene/mesh/VekMesh.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace PartFixture;

// What the fixture's scene leaves out.
enum class StripsLacks { Nothing, TorsoTemplate, LeftWingMesh, Placeholders };

class StripsTest : public ScenePartTest {
protected:
    // A white wall; the three templates; a butterfly facing the camera on the left and one
    // turned away on the right, both shown at 1 s (the fade from black is over by then) and held
    // in place by a position action.
    void writeStripsScene(StripsLacks lacks = StripsLacks::Nothing) {
        writeMesh("wall", quadMesh(0, 0, 40, 40, -1, White));
        writeMesh("torso", quadMesh(0, 0, 0.3f, 1, 0, nullptr));
        writeMesh("left", quadMesh(-1, 0, 2, 1, 0, nullptr));
        writeMesh("right", quadMesh(1, 0, 2, 1, 0, nullptr));
        std::vector<std::string> objects = {object("wall", 0, "wall")};
        if (lacks != StripsLacks::TorsoTemplate)
            objects.push_back(
                object("torso_template", ButterflyObject3D::TorsoTemplateTag, "torso"));
        objects.push_back(object("left_template", ButterflyObject3D::LeftWingTemplateTag,
                                 lacks == StripsLacks::LeftWingMesh ? nullptr : "left"));
        objects.push_back(
            object("right_template", ButterflyObject3D::RightWingTemplateTag, "right"));
        std::vector<std::string> actions;
        if (lacks != StripsLacks::Placeholders) {
            const struct {
                const char* name;
                const char* place;
                const char* turn;
            } birds[] = {{"front", "[-1.2, 0, 1]", "[0, 0, 0]"},
                         {"back", "[1.2, 0, 1]", "[0, 180, 0]"}};
            for (const auto& b : birds) {
                objects.push_back(object(b.name, Strips::PlaceholderTag, nullptr,
                                         std::string(R"("hide": true, "position": )") + b.place +
                                             R"(, "rotation": )" + b.turn));
                actions.push_back(action(
                    nullptr, "hide", b.name,
                    {{0, R"("uint8_values": 1)", false}, {1000, R"("uint8_values": 0)", false}}));
                const std::string at = std::string(R"("float_values": )") + b.place;
                actions.push_back(
                    action(nullptr, "position_xyz", b.name, {{0, at}, {9000, at}}, 1000));
            }
        }
        writeResource(Strips::SceneId, scene({camera()}, objects, actions));
    }
    Strips* strips() const {
        return dynamic_cast<Strips*>(application->activityAt(DemoActivityId::Strips));
    }
    ButterflyObject3D* bird(const char* name) const {
        return dynamic_cast<ButterflyObject3D*>(strips()->scene()->findObjectByName(name));
    }
    // The front bird's torso, and a point each side of the far bird's hinge, on the screen.
    static constexpr int FrontX = 86, BackX = 234, MiddleY = 90, HingeOffset = 9;
};

TEST_F(StripsTest, BlackButterfliesAppearWithTheirHideActionAndFlap) {
    writeStripsScene();
    startShow();
    runToPart(DemoActivityId::Strips, 0.0);
    play(0.75);
    ASSERT_NE(strips(), nullptr);
    VekScene3D* scene = strips()->scene();
    ASSERT_NE(scene, nullptr);
    for (uint32_t tag :
         {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
          ButterflyObject3D::RightWingTemplateTag})
        EXPECT_EQ(scene->findObjectByTag(tag), nullptr) << "template " << tag << " left in";
    ButterflyObject3D* front = bird("front");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(bird("back"), nullptr);
    ASSERT_NE(front->mesh(), nullptr);
    ASSERT_NE(front->leftWing(), nullptr);
    EXPECT_TRUE(front->leftWing()->isBackVisible()) << "wings are drawn from behind too";
    EXPECT_EQ(front->leftWing()->mesh()->material()->component(0), 0.0f);
    EXPECT_TRUE(front->isDisabled());
    EXPECT_TRUE(near(pixelAt(FrontX, MiddleY), 255, 255, 255)) << "hidden until 1 s";
    const float restingAngle = front->leftWing()->rotationY();

    play(0.5);
    EXPECT_FALSE(front->isDisabled());
    EXPECT_TRUE(near(pixelAt(FrontX, MiddleY), 0, 0, 0)) << "black over the white wall";
    // Seen from behind, its torso is culled but both wings show, black.
    EXPECT_TRUE(near(pixelAt(BackX - HingeOffset, MiddleY), 0, 0, 0));
    EXPECT_TRUE(near(pixelAt(BackX + HingeOffset, MiddleY), 0, 0, 0));
    // The wings turn, mirrored.
    float lowest = restingAngle, highest = restingAngle;
    for (int i = 0; i < 4; ++i) {
        frame(0.013);
        const float angle = front->leftWing()->rotationY();
        EXPECT_FLOAT_EQ(front->rightWing()->rotationY(), -angle);
        lowest = std::fmin(lowest, angle);
        highest = std::fmax(highest, angle);
    }
    EXPECT_GT(highest - lowest, 20.0f);
    EXPECT_TRUE(linesOf(Strips::ReportName).empty()) << stderrText();
}

TEST_F(StripsTest, MissingTemplatesLeaveTheButterfliesOutAndAreNamedOnce) {
    struct Case {
        StripsLacks lacks;
        // Empty: nothing is missing.
        const char* named;
    };
    const Case cases[] = {
        {StripsLacks::TorsoTemplate, "missing tag 153"},
        {StripsLacks::LeftWingMesh, "missing the mesh of tag 154"},
        {StripsLacks::Placeholders, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.lacks));
        writeStripsScene(c.lacks);
        startShow();
        runToPart(DemoActivityId::Strips, 0.0);
        play(1.0);
        ASSERT_NE(strips(), nullptr);
        for (uint32_t tag :
             {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
              ButterflyObject3D::RightWingTemplateTag})
            EXPECT_EQ(strips()->scene()->findObjectByTag(tag), nullptr);
        // No butterfly is drawn: the wall shows where they would be.
        EXPECT_TRUE(near(pixelAt(FrontX, MiddleY), 255, 255, 255));
        const std::vector<std::string> lines = linesOf(Strips::ReportName);
        if (*c.named) {
            ASSERT_EQ(lines.size(), 1u) << stderrText();
            EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << stderrText();
        }
        stop();
    }
}

} // namespace

namespace {

TEST_F(StripsTest, AButterflyTakesItsMeshesByResourceId) {
    writeResource(DemoResourceId::ArrowMesh, PartFixture::quadMesh(0, 0, 0.3f, 1, 0, nullptr));
    writeResource(DemoResourceId::PatternShapeMesh, PartFixture::quadMesh(-1, 0, 2, 1, 0, nullptr));
    start();
    auto* butterfly = new ButterflyObject3D(ButterflyAuto::Both);
    // The title's is a scene (here missing), not a mesh: that wing gets none.
    butterfly->setMeshesById(DemoResourceId::ArrowMesh, DemoResourceId::PatternShapeMesh,
                             DemoResourceId::TitleScene);
    ASSERT_NE(butterfly->mesh(), nullptr);
    EXPECT_EQ(butterfly->mesh()->vertexCount(), 4u);
    ASSERT_NE(butterfly->leftWing(), nullptr);
    EXPECT_NE(butterfly->leftWing()->mesh(), nullptr);
    ASSERT_NE(butterfly->rightWing(), nullptr);
    EXPECT_EQ(butterfly->rightWing()->mesh(), nullptr);
    vekRelease(butterfly);
}

} // namespace
