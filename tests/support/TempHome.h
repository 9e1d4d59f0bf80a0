// Test helpers: a fresh temporary HOME for every test, so user files never touch a real home folder.
#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace orvo::test
{
// Points HOME at a new empty folder for the lifetime of the object and restores the previous HOME after.
class ScopedTempHome
{
public:
    ScopedTempHome();
    ~ScopedTempHome();

    const juce::File& folder() const noexcept { return home; }

private:
    juce::File home;
    juce::String previousHome;
};

// Fixture for tests that read or write user files: each test starts with an empty HOME.
class TempHomeTest : public ::testing::Test
{
protected:
    const juce::File& home() const noexcept { return tempHome.folder(); }

private:
    ScopedTempHome tempHome;
};

// The folder the whole test process runs in as HOME (made by the test main).
juce::File processTempRoot();
} // namespace orvo::test
