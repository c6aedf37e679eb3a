#pragma once

#include <cstdint>
#include <string>

// What a part found missing in its data, gathered while it sets itself up and told once, as one
// line on stderr naming the part: the part then goes on without it.
class PartMissingData {
public:
    // activityId names the part by its report name.
    explicit PartMissingData(int32_t activityId) : activityId_(activityId) {}

    // One missing item, as the line shows it ("camera \"camera_1\"", "tag 103").
    void add(const std::string& what);
    bool empty() const { return items_.empty(); }
    // "part 4 (live sketch): missing tag 103, action \"layer_scale_x\"".
    std::string line() const;
    // The line on stderr when something is missing; nothing otherwise.
    void report() const;

private:
    int32_t activityId_;
    std::string items_;
};
