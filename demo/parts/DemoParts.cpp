/*
 * Holds the show's part table, each part's count-prefixed resource group, and the hooks each part
 * adds to the loading of its scene. Lookups are cheap because element i of the part table is part
 * id FirstPart + i, which two compile-time checks enforce, so find() indexes without searching.
 * The show order is a separate list, built once from the time line's events on the first call to
 * showOrder(). Only sceneHooks() searches, in a short table keyed by scene id.
 */
#include "demo/parts/DemoParts.h"

#include "demo/parts/airplanes/Airplanes.h"
#include "demo/parts/arrows/Arrows.h"
#include "demo/parts/credits/Credits.h"
#include "demo/parts/end_part/EndPart.h"
#include "demo/parts/face/Face.h"
#include "demo/parts/garden/Garden.h"
#include "demo/parts/live_sketch/LiveSketch.h"
#include "demo/parts/scary_house/ScaryHouse.h"
#include "demo/parts/slogans/Slogans.h"
#include "demo/parts/strips/Strips.h"
#include "demo/parts/technicolor/Technicolor.h"
#include "demo/parts/title/Title.h"
#include "demo/parts/train/Train.h"
#include "demo/parts/tunnel/Tunnel.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/DemoTimeLine.h"
#include "demo/show/ResourcesManager.h"

#include <array>
#include <new>

namespace {

// Count-prefixed groups; the order of the ids is the order they are loaded in.
constexpr int32_t TrainGroup[] = {2, Train::SceneId, Train::SmokeId};
constexpr int32_t TitleGroup[] = {1, Title::SceneId};
constexpr int32_t SlogansGroup[] = {3, Slogans::SceneId, Slogans::FlickerTextureId,
                                    Slogans::MultiplyTextureId};
constexpr int32_t TechnicolorGroup[] = {1, Technicolor::SceneId};
constexpr int32_t CreditsGroup[] = {2, Credits::SceneId, Credits::PaperTextureId};
constexpr int32_t StripsGroup[] = {1, Strips::SceneId};
constexpr int32_t ScaryHouseGroup[] = {1, ScaryHouse::SceneId};
// The leading count must equal the number of ids after it: 4 here for the scene, two textures and
// the particles.
constexpr int32_t GardenGroup[] = {4, Garden::SceneId, Garden::FlowerTextureId,
                                   Garden::BlossomTextureId, Garden::BurstParticlesId};
constexpr int32_t AirplanesGroup[] = {2, Airplanes::SceneId, Airplanes::ParticlesId};
// The arrow mesh is named by a shared resource id rather than one of the part's own constants.
constexpr int32_t ArrowsGroup[] = {4, Arrows::SceneId, DemoResourceId::ArrowMesh, Arrows::PatternId,
                                   Arrows::PictureId};
constexpr int32_t TunnelGroup[] = {2, Tunnel::SceneId, Tunnel::SparksId};
constexpr int32_t FaceGroup[] = {2, Face::SceneId, Face::PoolId};
constexpr int32_t LiveSketchGroup[] = {1, LiveSketch::SceneId};
constexpr int32_t EndPartGroup[] = {3, EndPart::FontId, EndPart::SceneId, EndPart::PictureId};
// Handed out by applicationGroup(), separately from the parts' groups.
constexpr int32_t ApplicationGroup[] = {2, DemoResourceId::FpsFont, DemoResourceId::Music};

// With nothrow, a failed allocation gives null instead of throwing, as the factory type promises
// its callers.
template <class Part> BaseActivity* createPart() {
    return new (std::nothrow) Part;
}

// Pairs a scene id with the delegate factory and preparation step its part supplies.
struct SceneHooksEntry {
    uint32_t sceneId;
    DemoSceneHooks hooks;
};

// One entry per part scene; the parts fill in their delegate and preparation step.
constexpr SceneHooksEntry SceneHooksTable[] = {
    {Strips::SceneId, {Strips::createSceneDelegate, Strips::prepareScene}},
    {Title::SceneId, {Title::createSceneDelegate, Title::prepareScene}},
    {Technicolor::SceneId, {Technicolor::createSceneDelegate, Technicolor::prepareScene}},
    {LiveSketch::SceneId, {LiveSketch::createSceneDelegate, LiveSketch::prepareScene}},
    {Garden::SceneId, {Garden::createSceneDelegate, Garden::prepareScene}},
    {Credits::SceneId, {Credits::createSceneDelegate, Credits::prepareScene}},
    {ScaryHouse::SceneId, {ScaryHouse::createSceneDelegate, ScaryHouse::prepareScene}},
    {Face::SceneId, {Face::createSceneDelegate, Face::prepareScene}},
    {Arrows::SceneId, {Arrows::createSceneDelegate, Arrows::prepareScene}},
    {Tunnel::SceneId, {Tunnel::createSceneDelegate, Tunnel::prepareScene}},
    {Train::SceneId, {Train::createSceneDelegate, Train::prepareScene}},
    {Slogans::SceneId, {Slogans::createSceneDelegate, Slogans::prepareScene}},
    {Airplanes::SceneId, {Airplanes::createSceneDelegate, Airplanes::prepareScene}},
};

// Entries must stay in activity id order, which partsInIdOrder() checks; madeAhead is left at
// false except where a trailing true is given.
constexpr DemoPart Parts[] = {
    {DemoActivityId::Train, "part 11 (train)", TrainGroup, createPart<Train>},
    {DemoActivityId::Title, "part 2 (title)", TitleGroup, createPart<Title>},
    // Two textures to read back for the cells their layers cover.
    {DemoActivityId::Slogans, "part 12 (slogans)", SlogansGroup, createPart<Slogans>, true},
    {DemoActivityId::Technicolor, "part 3 (technicolor)", TechnicolorGroup,
     createPart<Technicolor>},
    {DemoActivityId::Credits, "part 6 (credits)", CreditsGroup, createPart<Credits>},
    {DemoActivityId::Strips, "part 1 (men in hoods)", StripsGroup, createPart<Strips>},
    {DemoActivityId::ScaryHouse, "part 7 (scary house)", ScaryHouseGroup, createPart<ScaryHouse>},
    {DemoActivityId::Garden, "part 5 (garden)", GardenGroup, createPart<Garden>},
    {DemoActivityId::Airplanes, "part 13 (greetings)", AirplanesGroup, createPart<Airplanes>},
    {DemoActivityId::Arrows, "part 9 (arrows)", ArrowsGroup, createPart<Arrows>},
    {DemoActivityId::Tunnel, "part 10 (tunnel)", TunnelGroup, createPart<Tunnel>},
    {DemoActivityId::Face, "part 8 (face)", FaceGroup, createPart<Face>},
    {DemoActivityId::LiveSketch, "part 4 (live sketch)", LiveSketchGroup, createPart<LiveSketch>},
    // Thirty labels to lay out and draw into pictures.
    {DemoActivityId::EndScroller, "part 14 (end scroller)", EndPartGroup, createPart<EndPart>,
     true},
};

// One entry per id from FirstPart to LastPart, so no id in the range is left out of the table.
static_assert(std::size(Parts) == DemoActivityId::LastPart - DemoActivityId::FirstPart + 1);

// find() indexes the table by id.
constexpr bool partsInIdOrder() {
    // Runs at compile time; the first entry whose id is not FirstPart + i fails the static_assert
    // below.
    for (size_t i = 0; i < std::size(Parts); ++i)
        if (Parts[i].activityId != DemoActivityId::FirstPart + int32_t(i))
            return false;
    return true;
}
static_assert(partsInIdOrder(), "element i of the part table must be part id FirstPart + i");

// Each time line event becomes a part id by adding PartTagOffset. At most one id per table slot is
// kept: a fifteenth event is dropped, and with fewer events the trailing slots stay 0.
std::array<int32_t, std::size(Parts)> makeShowOrder() {
    std::array<int32_t, std::size(Parts)> order{};
    size_t count = 0;
    for (const DemoTimeLineEvent& event : DemoTimeLine::events())
        if (count < order.size())
            order[count++] = int32_t(event.event) + DemoActivityId::PartTagOffset;
    return order;
}

} // namespace

std::span<const DemoPart> DemoParts::parts() {
    return Parts;
}

// Example: FirstPart gives &Parts[0]; LastPart + 1 fails the range check and gives null rather
// than reading past the table.
const DemoPart* DemoParts::find(int32_t activityId) {
    if (activityId < DemoActivityId::FirstPart || activityId > DemoActivityId::LastPart)
        return nullptr;
    return &Parts[activityId - DemoActivityId::FirstPart];
}

std::span<const int32_t> DemoParts::showOrder() {
    // A function-local static, so the order is built once on the first call and the same storage
    // is returned afterwards.
    static const std::array<int32_t, std::size(Parts)> order = makeShowOrder();
    return order;
}

const int32_t* DemoParts::applicationGroup() {
    return ApplicationGroup;
}

// A linear search over the hook table. The end part has no entry, so its scene id gives null, as
// does any id that is no part's scene.
const DemoSceneHooks* DemoParts::sceneHooks(uint32_t sceneId) {
    for (const SceneHooksEntry& entry : SceneHooksTable)
        if (entry.sceneId == sceneId)
            return &entry.hooks;
    return nullptr;
}
