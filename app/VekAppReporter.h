#pragma once

#include "app/VekFpsCounter.h"
#include "app/VekFrameSample.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <vector>

// Measures how fast the program renders, once per frame from an update manager: a frames-per-
// second counter, and frame samples under numeric keys committed to a list so that each section
// of a run can be measured on its own. Each measurement is switched by a flag.
class VekAppReporter : public VekObject {
public:
    static constexpr uint8_t MeasureFps = 1;
    static constexpr uint8_t MeasureSamples = 2;

    VekAppReporter() = default;
    explicit VekAppReporter(uint8_t flags) : measureFlags_(flags) {}
    ~VekAppReporter() override;

    // 0 when no flag is set; otherwise advances what is measured and returns 1.
    int32_t update(VekObject* sender, double dt) override;

    // With create, makes what the flags need; the flags are then switched on. 0, or minus the
    // number of records that could not be made.
    int8_t start(uint8_t flags, bool create);
    // Switches the flags off; with discard also frees the counter (1) and the current sample (2).
    void stop(uint8_t flags, bool discard);
    // 1 when it exists, 0 when made, -1 when memory ran out.
    int8_t createFpsCounter();
    // A current sample and the list for committed ones: 1 both exist, 0 made, -1 memory ran out
    // (neither the new sample nor a new list is kept).
    int8_t createSampleStorage();
    // Moves the current sample to the list and, while samples are measured, starts a new one.
    // 0 without a current sample, else 1.
    int8_t commitSample();

    VekFrameSample* currentSample() const { return currentSample_; }
    VekFpsCounter* fpsCounter() const { return fpsCounter_; }
    const std::vector<VekFrameSample*>* samples() const { return samples_; }
    uint32_t sampleCount() const { return samples_ ? uint32_t(samples_->size()) : 0; }
    VekFrameSample* sampleAt(uint32_t index) const;
    // The first committed sample with the key, or null.
    VekFrameSample* findSample(uint32_t key) const;
    uint8_t measureFlags() const { return measureFlags_; }

    void freeFpsCounter();
    void freeCurrentSample();
    // The current sample, every committed one and the list.
    void freeSamples();
    void clear();

    static void advanceFpsCounter(VekFpsCounter* counter, double dt);
    // frames / seconds; 0 when seconds is 0.
    static float sampleAverageFps(const VekFrameSample* sample);

private:
    VekFpsCounter* fpsCounter_ = nullptr;             // owned
    std::vector<VekFrameSample*>* samples_ = nullptr; // owned with its samples
    VekFrameSample* currentSample_ = nullptr;         // owned
    uint8_t measureFlags_ = 0;
};
