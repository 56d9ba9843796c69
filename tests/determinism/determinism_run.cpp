// Plays the scripted run once and prints its fingerprint: the second process of the determinism test.
#include "play_script.h"

#include <charconv>
#include <cstdio>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string_view>

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("determinism")); // the fingerprint alone goes to stdout
    if (argc != 3) {
        std::fprintf(stderr, "usage: determinism_run SEED DATA_DIR\n");
        return 2;
    }
    std::uint64_t seed = 0;
    const std::string_view text(argv[1]);
    if (std::from_chars(text.data(), text.data() + text.size(), seed).ec != std::errc{}) return 2;
    std::printf("%s\n", wc::test::PlayScript(seed, argv[2]).c_str());
    return 0;
}
