#include "common/EscapeURL.h"

#include <benchmark/benchmark.h>

// The support mail body: a few hundred characters with blanks, line breaks and accents.
static void BM_EscapeURL_MailBody(benchmark::State& state) {
    const std::string body = "User: 3f9a0c\r\nApp version: 20261223.1300\r\nDevice: Desktop PC\r\n"
                             "Operating system: Debian GNU/Linux 12 (bookworm)\r\n\r\n\xC3\xBCzenet: ";
    for (auto _ : state) benchmark::DoNotOptimize(common::EscapeURL(body));
}
BENCHMARK(BM_EscapeURL_MailBody);
