#pragma once

class DataGenOutput;

// The resource list "data/res.vrs": one element per resource id, in id order, each with its
// kind, folder, file name and options as ShowResources gives them.
class ResourceListGenerator {
public:
    // The list lies in the data folder itself.
    static constexpr const char* Folder = "";
    static constexpr const char* FileName = "res.vrs";

    static bool write(DataGenOutput& out);
};
