#include <gtest/gtest.h>

#include "Filer.h"

namespace {
std::vector<uint8_t> Written(const std::function<void(TWriter&)>& write) {
  TMemoryStream s;
  TWriter w(s);
  write(w);
  return s.Bytes();
}
}  // namespace

TEST(Filer, IntegersTakeTheShortestForm) {
  struct Case {
    int32_t value;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {127, {0x02, 0x7F}},
      {-128, {0x02, 0x80}},
      {128, {0x03, 0x80, 0x00}},
      {-32768, {0x03, 0x00, 0x80}},
      {40000, {0x04, 0x40, 0x9C, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
    TMemoryStream s;
    s.Write(c.bytes.data(), int64_t(c.bytes.size()));
    s.SetPosition(0);
    TReader r(s);
    EXPECT_EQ(r.ReadInteger(), c.value);
  }
}
