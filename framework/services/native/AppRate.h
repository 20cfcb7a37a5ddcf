#pragma once

namespace Kivo {

// Asks for a rating on the store page at most once per program run; the flag
// is not stored, so the next run may ask again (a runtime reset counts as a
// new run).
class AppRate {
public:
    AppRate() = delete;

    // Nothing after the first call of the run; the first opens the store page.
    static void Rate();
    // The store details page, through the configuration module's GetLinkURL.
    static void OpenURL();
};

} // namespace Kivo
