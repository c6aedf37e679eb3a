/*
 * Holds the machine's names, display size and pixel aspect, and converts between units and pixels.
 * The first device constructed becomes the shared one, and its pixel aspect is mirrored into
 * VekFileHelpers until it is destroyed. A unit is a pixel divided by the pixel aspect, and an
 * aspect of exactly 1 returns values unchanged. The diagonal and orientation are worked out lazily
 * and cached.
 */
#include "app/VekDevice.h"

#include "core/io/VekFileHelpers.h"

#include <cmath>
#include <new>

namespace {
VekDevice* sharedDevice = nullptr;

// Joins with one space and skips null or empty parts: "A" and "B" give "A B", "A" and "" give "A".
std::string joinNonEmpty(const std::string* first, const std::string* second) {
    std::string text;
    if (first && !first->empty())
        text = *first;
    if (second && !second->empty()) {
        if (!text.empty())
            text += ' ';
        text += *second;
    }
    return text;
}
} // namespace

VekDevice::VekDevice() {
    if (!sharedDevice)
        sharedDevice = this;
}

VekDevice::~VekDevice() {
    // Only the shared device resets the file helpers' aspect to 1, so a second device leaves the
    // shared state alone.
    if (sharedDevice == this) {
        sharedDevice = nullptr;
        VekFileHelpers::setPixelAspect(1.0f);
    }
}

void VekDevice::setPixelAspect(float aspect) {
    pixelAspect_ = aspect;
    if (sharedDevice == this)
        VekFileHelpers::setPixelAspect(aspect);
}

VekDevice* VekDevice::shared() {
    // The constructor registers the new object; if allocation fails, null is returned.
    if (!sharedDevice)
        new (std::nothrow) VekDevice; // registers itself
    return sharedDevice;
}

void VekDevice::destroyShared() {
    delete sharedDevice;
}

// A null text leaves the field unchanged. An existing string is overwritten in place; otherwise a
// new one is allocated, and the field stays null if that fails.
void VekDevice::setName(std::unique_ptr<std::string>& field, const char* text) {
    if (!text)
        return;
    if (field)
        field->assign(text);
    else
        field.reset(new (std::nothrow) std::string(text));
}

void VekDevice::setDeviceName(const char* text) {
    if (!text)
        deviceName_.reset();
    else
        setName(deviceName_, text);
}

std::string VekDevice::deviceDescription() const {
    return joinNonEmpty(deviceName_.get(), modelName_.get());
}

std::string VekDevice::systemDescription() const {
    return joinNonEmpty(systemName_.get(), systemVersion_.get());
}

void VekDevice::setDisplaySize(float width, float height) {
    displaySize_.set(width, height);
    // -1 marks the cached diagonal stale so displayDiagonal recomputes it.
    diagonal_ = -1.0f;
}

int32_t VekDevice::displaySizeDiffers(float width, float height) const {
    return (width != displaySize_.width() || height != displaySize_.height()) ? 1 : 0;
}

float VekDevice::displayWidthInUnits() const {
    // An aspect of 0 returns the raw width; with aspect 2, a width of 1280 gives 640 units.
    return pixelAspect_ == 0.0f ? displaySize_.width() : displaySize_.width() / pixelAspect_;
}

float VekDevice::displayHeightInUnits() const {
    return pixelAspect_ == 0.0f ? displaySize_.height() : displaySize_.height() / pixelAspect_;
}

VekSize2F VekDevice::displaySizeInUnits() const {
    if (pixelAspect_ == 1.0f)
        return displaySize_;
    return VekSize2F(displaySize_.width() / pixelAspect_, displaySize_.height() / pixelAspect_);
}

float VekDevice::displayDiagonal() {
    // Recomputes when the cache is -1, 0 or NaN; a 3 x 4 display gives 5.
    if (!(diagonal_ > 0.0f))
        diagonal_ = hypotf(displaySize_.width(), displaySize_.height());
    return diagonal_;
}

float VekDevice::displayDiagonalInUnits() {
    float diagonal = displayDiagonal();
    return pixelAspect_ == 1.0f ? diagonal : diagonal / pixelAspect_;
}

int8_t VekDevice::orientation() {
    // Decided once, when unset and both sides are positive: 1 when taller than wide, else 0.
    // setDisplaySize does not reset it, so the value stays until setOrientation.
    if (orientation_ == -1 && displaySize_.width() > 0.0f && displaySize_.height() > 0.0f)
        orientation_ = displaySize_.width() < displaySize_.height() ? 1 : 0;
    return orientation_;
}

float VekDevice::unitsToPixels(float units) const {
    // Units to pixels multiplies by the aspect; pixelsToUnits and the other conversions below
    // divide.
    return pixelAspect_ == 1.0f ? units : units * pixelAspect_;
}

float VekDevice::pixelsToUnits(float pixels) const {
    return pixelAspect_ == 1.0f ? pixels : pixels / pixelAspect_;
}

VekPoint2F VekDevice::pointUnitsToPixels(const VekPoint2F& point) const {
    if (pixelAspect_ == 1.0f)
        return point;
    return VekPoint2F(point.x() * pixelAspect_, point.y() * pixelAspect_);
}

VekPoint2F VekDevice::pointIntUnitsToPixels(const VekPoint2I& point) const {
    VekPoint2F result(float(point.x()), float(point.y()));
    return pointUnitsToPixels(result);
}

VekPoint2F VekDevice::pointPixelsToUnits(const VekPoint2F& point) const {
    if (pixelAspect_ == 1.0f)
        return point;
    return VekPoint2F(point.x() / pixelAspect_, point.y() / pixelAspect_);
}

VekSize2F VekDevice::sizeUnitsToPixels(const VekSize2F& size) const {
    if (pixelAspect_ == 1.0f)
        return size;
    return VekSize2F(size.width() * pixelAspect_, size.height() * pixelAspect_);
}

VekSize2F VekDevice::sizePixelsToUnits(const VekSize2F& size) const {
    if (pixelAspect_ == 1.0f)
        return size;
    return VekSize2F(size.width() / pixelAspect_, size.height() / pixelAspect_);
}
