#pragma once

#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <string>
#include <vector>

class VekListenerManager;

// Base of a program's settings: the settings file's path, loading and saving through the
// subclass's JSON reader and writer, a modified flag, a read-only switch and listeners told of
// changes. Keys, defaults and command-line options are the subclass's.
class VekPreferences : public VekObject {
public:
    VekPreferences();
    // A copy of the path is kept; null keeps none.
    explicit VekPreferences(const char* path);
    ~VekPreferences() override;

    // The settings file's name without directory and extension; empty in the base.
    virtual std::string fileBaseName() const;
    // Read-only off, modified on; subclasses set their values and call this.
    virtual void setDefaults();
    // 1 when the program should stop (help was printed), else 0.
    virtual int32_t parseCommandLine(const std::vector<std::string>& arguments);
    // A new document of the settings, or null.
    virtual cJSON* toJSON() const;
    // Applies a document; negative when it is not one of ours. The base reads nothing (-1).
    virtual int32_t fromJSON(const cJSON* document);

    // Null removes the path.
    void setPath(const char* text);
    const std::string* path() const { return hasPath_ ? &path_ : nullptr; }
    VekListenerManager* listeners() const { return listeners_; }
    void markModified() {
        modified_ = 1;
        notified_ = 0;
    }
    uint8_t isModified() const { return modified_; }
    // Tells the listeners once per change (PreferencesChanged); 1 when they were told.
    int32_t notifyChange();
    // 1 when the flag changed.
    int32_t setReadOnly(int32_t flag);
    uint8_t isReadOnly() const { return readOnly_; }

    // 0 loaded; -1 no path; -2 not readable or not a settings document; -3 empty; -4 not JSON.
    // A failure changes nothing.
    int32_t load(const char* path);
    int32_t reload();
    // 1 written; 0 read-only (nothing written); -1 no path; -2 nothing to write or the file
    // could not be created; -3 writing failed. The file is replaced whole or not at all.
    int32_t save(const char* path);
    // Saves to the own path and, when the preferences directory has been moved away from the
    // system's, a copy there; the result is the first save's.
    int32_t saveAll();
    int32_t saveIfModified();

protected:
    uint8_t readOnly_ = 0;
    std::string path_;
    bool hasPath_ = false;
    uint8_t modified_ = 0;
    uint8_t notified_ = 1;
    VekListenerManager* listeners_ = nullptr; // one reference, ours
};
