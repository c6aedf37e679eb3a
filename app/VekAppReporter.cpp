/*
 * Keeps an owned frames-per-second counter and frame samples, advancing them from update while the
 * matching flag is on. start and stop switch the flags and can create or free the records.
 * commitSample moves the current sample into the owned list and starts another, and sampleAt or
 * findSample read the list back. clear frees every record, and the destructor calls it.
 */
#include "app/VekAppReporter.h"

#include <new>

VekAppReporter::~VekAppReporter() {
    clear();
}

int32_t VekAppReporter::update(VekObject*, double dt) {
    if (measureFlags_ == 0)
        return 0;
    if ((measureFlags_ & MeasureFps) && fpsCounter_)
        advanceFpsCounter(fpsCounter_, dt);
    if ((measureFlags_ & MeasureSamples) && currentSample_)
        currentSample_->advance(dt);
    return 1;
}

// Flags are switched on even when a record could not be made; update then skips the missing
// record. Example: both flags with both allocations failing return -2.
int8_t VekAppReporter::start(uint8_t flags, bool create) {
    int8_t failures = 0;
    if (create) {
        if ((flags & MeasureFps) && createFpsCounter() < 0)
            ++failures;
        // A sample that is already current is kept, so starting twice does not replace it.
        if ((flags & MeasureSamples) && !currentSample_ && createSampleStorage() < 0)
            ++failures;
    }
    measureFlags_ |= flags;
    return int8_t(-failures);
}

void VekAppReporter::stop(uint8_t flags, bool discard) {
    if (discard) {
        if (flags & MeasureFps)
            freeFpsCounter();
        if (flags & MeasureSamples)
            freeCurrentSample();
    }
    measureFlags_ &= uint8_t(~flags);
}

int8_t VekAppReporter::createFpsCounter() {
    if (fpsCounter_)
        return 1;
    fpsCounter_ = new (std::nothrow) VekFpsCounter;
    return fpsCounter_ ? 0 : -1;
}

// When a current sample exists, only a missing list is made, and if that fails the current sample
// is freed too. Otherwise a new sample is made, reusing an existing list.
int8_t VekAppReporter::createSampleStorage() {
    if (currentSample_) {
        if (samples_)
            return 1;
        samples_ = new (std::nothrow) std::vector<VekFrameSample*>;
        if (samples_)
            return 0;
        freeCurrentSample();
        return -1;
    }
    auto* sample = new (std::nothrow) VekFrameSample;
    std::vector<VekFrameSample*>* list = samples_;
    if (sample && !list)
        list = new (std::nothrow) std::vector<VekFrameSample*>;
    if (!sample || !list) {
        delete sample;
        if (list != samples_)
            delete list;
        return -1;
    }
    currentSample_ = sample;
    samples_ = list;
    return 0;
}

int8_t VekAppReporter::commitSample() {
    if (!currentSample_)
        return 0;
    if (!samples_) {
        samples_ = new (std::nothrow) std::vector<VekFrameSample*>;
        if (!samples_)
            return 0;
    }
    samples_->push_back(currentSample_);
    // If this allocation fails there is no current sample until createSampleStorage runs again,
    // yet 1 is still returned.
    currentSample_ = (measureFlags_ & MeasureSamples) ? new (std::nothrow) VekFrameSample : nullptr;
    return 1;
}

VekFrameSample* VekAppReporter::sampleAt(uint32_t index) const {
    return samples_ && index < samples_->size() ? (*samples_)[index] : nullptr;
}

VekFrameSample* VekAppReporter::findSample(uint32_t key) const {
    if (!samples_)
        return nullptr;
    for (VekFrameSample* sample : *samples_)
        if (sample->key == key)
            return sample;
    return nullptr;
}

void VekAppReporter::freeFpsCounter() {
    delete fpsCounter_;
    fpsCounter_ = nullptr;
}

void VekAppReporter::freeCurrentSample() {
    delete currentSample_;
    currentSample_ = nullptr;
}

void VekAppReporter::freeSamples() {
    freeCurrentSample();
    if (samples_) {
        for (VekFrameSample* sample : *samples_)
            delete sample;
        delete samples_;
        samples_ = nullptr;
    }
}

void VekAppReporter::clear() {
    freeFpsCounter();
    freeSamples();
}

void VekAppReporter::advanceFpsCounter(VekFpsCounter* counter, double dt) {
    if (!counter)
        return;
    counter->seconds += dt;
    ++counter->frames;
    // Example: four frames of dt 0.25 reach 1.0 seconds, giving fps 4.0. Counting then restarts
    // from zero, so fps holds the last full window's rate.
    if (counter->seconds >= 1.0) {
        counter->fps = float(double(counter->frames) / counter->seconds);
        counter->frames = 0;
        counter->seconds = 0.0;
    }
}

float VekAppReporter::sampleAverageFps(const VekFrameSample* sample) {
    if (!sample || sample->seconds == 0.0)
        return 0.0f;
    return float(double(sample->frames) / sample->seconds);
}
