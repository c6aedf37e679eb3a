#pragma once

// The program's own texts that the help, the report and the launcher share, and the date this
// build was compiled: one place, so every screen shows the same.
namespace BuildInfo {

constexpr const char* Title = "Flutterine";
constexpr const char* Notice = "A demo by Vekora.";
constexpr const char* Contact = "vekora@example.org";
constexpr const char* Web = "https://example.org/vekora";
constexpr const char* EngineName = "Vekora Engine";
constexpr const char* EngineNotice = "An engine for demos and games by Vekora.";

// The compiler's date of this build, "Mmm dd yyyy" (a day below 10 is padded with a space).
const char* date();

} // namespace BuildInfo
