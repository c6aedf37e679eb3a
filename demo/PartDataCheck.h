#pragma once

#include <cstdint>
#include <string>

// What a part found missing in its data at its first activation: it collects the names of the
// missing items and says them all in one line on stderr, naming the part by its report name.
// Parts skip what is missing, so the show goes on; the line is said once, never per frame.
class PartDataCheck {
public:
    explicit PartDataCheck(int32_t activityId) : activityId_(activityId) {}

    // One missing item, in words ("scene 19", "object tag 151").
    void missing(const std::string& what);
    // The object is missing unless given; returns it.
    template <class T> T* require(T* object, const char* what) {
        if (!object)
            missing(what);
        return object;
    }
    bool empty() const { return items_.empty(); }
    // "flutterine: part 10 (tunnel) is missing: scene 19, ..." when anything is missing; once.
    void report();

private:
    int32_t activityId_;
    std::string items_;
    bool reported_ = false;
};
