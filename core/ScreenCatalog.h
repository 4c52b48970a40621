#pragma once

// Fills the test driver's screen registry (harness::ScreenRegistry) with the screens that a script's
// `open CLASS` may put in front, among them the older screens that nothing in the application opens.
// A subsystem adds a screen class here as it builds one. Calling it again changes nothing.
class ScreenCatalog {
public:
    static void registerScreens();
};
