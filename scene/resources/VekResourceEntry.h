#pragma once

#include "core/object/VekWeakReference.h"
#include "scene/resources/VekResourceKind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VekObject;
class VekPropertySet;

// One slot of the resource list: the file it names (without its kind's extension), an optional
// folder under "data/", the kind and the list's options (owned). A loaded object is remembered
// weakly, so later lookups share it while anyone keeps it alive; each outstanding use holds one
// reference of it as the strong object. The prepared flag, once set, stays for the entry's life.
class VekResourceEntry {
public:
    // Copies both texts (a null folder: none); takes the options (null allowed).
    VekResourceEntry(const char* fileName, const char* folder, VekResourceKind kind,
                     std::unique_ptr<VekPropertySet> options);
    // Drops the weak hold and one reference of the strong object; uses beyond one are not given
    // back (the owner releases its groups before the list goes).
    ~VekResourceEntry();
    VekResourceEntry(const VekResourceEntry&) = delete;
    VekResourceEntry& operator=(const VekResourceEntry&) = delete;

    // Borrowed: the loaded object while it lives, else null.
    VekObject* weakObject();
    // Holds the object weakly in place of the previous one; null only lets go.
    void setWeakObject(VekObject* object);
    // Borrowed (one reference per use is held for it); null without uses.
    VekObject* strongObject() const { return strongObject_; }

    VekResourceKind kind() const { return kind_; }
    void setKind(VekResourceKind kind) { kind_ = kind; }
    // Null when the list gave no folder (the kind's default applies).
    const std::string* folder() const { return folder_ ? &*folder_ : nullptr; }
    const std::string& fileName() const { return fileName_; }
    // Borrowed (owned by the entry); null without options.
    const VekPropertySet* options() const { return options_.get(); }
    int32_t useCount() const { return useCount_; }
    bool isPrepared() const { return flags_ & PreparedFlag; }
    void setPrepared(bool prepared);

    // Takes over one reference of the object as one more use and returns the new count; null
    // changes nothing and returns the count.
    int32_t use(VekObject* object);
    // Gives back one use: its reference is released and, with the last use, the strong object
    // is dropped (deleted when nobody else holds it). Nothing at a count of 0. The new count.
    int32_t release();

private:
    static constexpr uint8_t PreparedFlag = 1;

    VekWeakHolder weakObject_;
    VekObject* strongObject_ = nullptr;
    int32_t useCount_ = 0;
    VekResourceKind kind_;
    std::optional<std::string> folder_;
    std::string fileName_;
    uint8_t flags_ = 0;
    std::unique_ptr<VekPropertySet> options_;
};
