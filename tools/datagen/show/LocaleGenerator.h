#pragma once

class DataGenOutput;

// The languages of the show: the locales list "data/locale/locales.vlo" and one string table per
// language, "data/locale/<code>/strings.vst". The show draws no text from the tables, so a table
// names its language and nothing more.
class LocaleGenerator {
public:
    static constexpr const char* Folder = "locale";
    static constexpr const char* ListFileName = "locales.vlo";
    static constexpr const char* TableFileName = "strings.vst";

    struct Language {
        const char* code;
        const char* name;
    };
    // The preferences' default language first.
    static constexpr Language Languages[] = {{"en", "English"}};

    static bool write(DataGenOutput& out);
};
