/*
 * Checks the parsing of processor text and the naming helpers on fixed strings, then gathers the
 * facts of the running machine, where only loose properties can be expected.
 */
#include "linux/HardwareFacts.h"

#include <gtest/gtest.h>

TEST(HardwareFactsTest, ProcessorsFromCpuInfo) {
    const char* cpuInfo = "processor\t: 0\n"
                          "vendor_id\t: GenuineIntel\n"
                          "model name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
                          "flags\t\t: fpu vme\n"
                          "\n"
                          "processor\t: 1\n"
                          "model name\t: Other Name\n"
                          "\n"
                          "processor\t: 2\n";
    // Wrong starting values show that both outputs are overwritten, even when the text has nothing
    // to offer.
    std::string name = "stale";
    int32_t cores = 99;
    HardwareFacts::readCpuInfo(cpuInfo, name, cores);
    EXPECT_EQ(name, "Intel(R) Xeon(R) CPU @ 2.20GHz");
    // Each "processor" line counts, with or without a model name: 0, 1 and 2 give 3. The first
    // model name wins.
    EXPECT_EQ(cores, 3);

    // An ARM machine's file has no "model name".
    HardwareFacts::readCpuInfo("processor : 0\nBogoMIPS : 50.00\nprocessor : 1\n", name, cores);
    EXPECT_EQ(name, "");
    EXPECT_EQ(cores, 2);
    HardwareFacts::readCpuInfo("", name, cores);
    EXPECT_EQ(cores, 0);
}

TEST(HardwareFactsTest, DeviceNameAndProcessorType) {
    EXPECT_EQ(HardwareFacts::deviceNameOf("LENOVO", "20XW"), "LENOVO 20XW");
    // The space appears only between two non-empty parts.
    EXPECT_EQ(HardwareFacts::deviceNameOf("", "20XW"), "20XW");
    EXPECT_EQ(HardwareFacts::deviceNameOf("QEMU", ""), "QEMU");
    EXPECT_EQ(HardwareFacts::cpuTypeOf("x86_64"), "x64");
    EXPECT_EQ(HardwareFacts::cpuTypeOf("aarch64"), "aarch64");
}

TEST(HardwareFactsTest, GatheredFromThisMachine) {
    const HardwareFacts facts = HardwareFacts::gather();
    EXPECT_FALSE(facts.deviceName.empty());
    EXPECT_EQ(facts.osVersion.rfind("Linux ", 0), 0u) << facts.osVersion;
    EXPECT_FALSE(facts.cpuType.empty());
    EXPECT_GT(facts.cpuCores, 0);
}
