#pragma once

#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint2I.h"
#include "core/math/VekSize2F.h"

#include <cstdint>
#include <memory>
#include <string>

// The kind of machine a device is. Only the host sets it; nothing in the engine reads it.
namespace VekDeviceKind {
constexpr int8_t Unknown = -1;
// A desktop computer: the program runs in a window or on a full screen of its display.
constexpr int8_t Desktop = 2;
} // namespace VekDeviceKind

// The device flag's values. Only the host sets it; nothing in the engine reads it.
namespace VekDeviceFlag {
constexpr int8_t Unset = -1;
// The host has filled the device's properties from the platform's system information.
constexpr int8_t Filled = 1;
} // namespace VekDeviceFlag

// Properties of the machine and its display: the display size and pixel aspect that cameras,
// sprites and the user interface read, and the names and sizes the report prints.
class VekDevice {
public:
    VekDevice();
    ~VekDevice();
    VekDevice(const VekDevice&) = delete;
    VekDevice& operator=(const VekDevice&) = delete;

    // The shared instance, created on first use.
    static VekDevice* shared();
    static void destroyShared();

    // A null text leaves the name unchanged (the device name: clears it).
    void setProducerName(const char* text) { setName(producerName_, text); }
    void setDeviceName(const char* text);
    void setModelName(const char* text) { setName(modelName_, text); }
    void setCpuName(const char* text) { setName(cpuName_, text); }
    void setSystemName(const char* text) { setName(systemName_, text); }
    void setSystemVersion(const char* text) { setName(systemVersion_, text); }
    const std::string* producerName() const { return producerName_.get(); }
    const std::string* deviceName() const { return deviceName_.get(); }
    const std::string* modelName() const { return modelName_.get(); }
    const std::string* cpuName() const { return cpuName_.get(); }
    const std::string* systemName() const { return systemName_.get(); }
    const std::string* systemVersion() const { return systemVersion_.get(); }
    // "device model" and "system version", skipping what is unset or empty.
    std::string deviceDescription() const;
    std::string systemDescription() const;

    // A VekDeviceKind, Unknown until set.
    void setDeviceKind(int8_t kind) { deviceKind_ = kind; }
    int8_t deviceKind() const { return deviceKind_; }
    // A VekDeviceFlag, Unset until set.
    void setDeviceFlag(int8_t flag) { deviceFlag_ = flag; }
    int8_t deviceFlag() const { return deviceFlag_; }
    void setRamSize(uint64_t bytes) { ramSize_ = bytes; }
    uint64_t ramSize() const { return ramSize_; }
    void setCpuClock(uint64_t hertz) { cpuClock_ = hertz; }
    uint64_t cpuClock() const { return cpuClock_; }

    void setPixelAspect(float aspect);
    float pixelAspect() const { return pixelAspect_; }

    void setDisplaySize(float width, float height);
    float displayWidth() const { return displaySize_.width(); }
    float displayHeight() const { return displaySize_.height(); }
    VekSize2F displaySize() const { return displaySize_; }
    int32_t displaySizeDiffers(float width, float height) const;
    float displayWidthInUnits() const;
    float displayHeightInUnits() const;
    VekSize2F displaySizeInUnits() const;
    float displayDiagonal();
    float displayDiagonalInUnits();

    void setOrientation(int8_t orientation) { orientation_ = orientation; }
    int8_t orientation();

    float unitsToPixels(float units) const;
    float pixelsToUnits(float pixels) const;
    VekPoint2F pointUnitsToPixels(const VekPoint2F& point) const;
    VekPoint2F pointIntUnitsToPixels(const VekPoint2I& point) const;
    VekPoint2F pointPixelsToUnits(const VekPoint2F& point) const;
    VekSize2F sizeUnitsToPixels(const VekSize2F& size) const;
    VekSize2F sizePixelsToUnits(const VekSize2F& size) const;

private:
    static void setName(std::unique_ptr<std::string>& field, const char* text);

    int8_t deviceKind_ = VekDeviceKind::Unknown;
    std::unique_ptr<std::string> producerName_;
    std::unique_ptr<std::string> deviceName_;
    std::unique_ptr<std::string> modelName_;
    std::unique_ptr<std::string> cpuName_;
    std::unique_ptr<std::string> systemName_;
    std::unique_ptr<std::string> systemVersion_;
    float pixelAspect_ = 1.0f;
    VekSize2F displaySize_;
    float diagonal_ = -1.0f;
    int8_t orientation_ = -1;
    int8_t deviceFlag_ = VekDeviceFlag::Unset;
    uint64_t ramSize_ = 0;
    uint64_t cpuClock_ = 0;
};
