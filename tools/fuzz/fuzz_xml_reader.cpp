// Feeds arbitrary bytes to SimpleXmlReader as a document. A std::runtime_error is the reader
// rejecting the input, which is fine; any other exception, a crash, a hang or a sanitizer report
// is a fault.

#include "persistence/XmlFuzzDriver.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xml_test::ReadEverything(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
