// The main of a fuzz program built without the fuzzer: it runs the program's check once over each
// input file it is given, in order, as the fuzzer does when handed files, and stops at the first
// broken promise (the check aborts). CI replays the recorded seeds and past findings this way in
// the sanitized test build, without the fuzzer's coverage build.
//   FuzzPlayDetails input...

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional, as for the fuzzer: only some programs set something up once.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (int index = 1; index < argc; ++index) {
        std::ifstream file(argv[index], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[index]);
            return 1;
        }
        const std::string content{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
        // A buffer of exactly the input's size, so that AddressSanitizer sees any read past its
        // end.
        const auto copy = std::make_unique<std::uint8_t[]>(content.size());
        std::copy(content.begin(), content.end(), copy.get());
        std::fprintf(stderr, "replaying %s\n", argv[index]);
        LLVMFuzzerTestOneInput(copy.get(), content.size());
    }
    std::fprintf(stderr, "replayed %d inputs\n", argc - 1);
    return 0;
}
