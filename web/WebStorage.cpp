/*
 * Copies the page's in-memory files into the browser's storage asynchronously, folding calls made
 * during a running copy into one follow-up.
 */
#include "web/WebStorage.h"

#include <emscripten.h>

// clang-format off
void WebStorage::Flush() {
    EM_ASM({
        const storage = Module.sniperStorage ||
                        (Module.sniperStorage = {running: false, again: false});
        function run() {
            storage.running = true;
            FS.syncfs(false, function(error) {
                if (error) console.warn("sniper: saving to the browser's storage failed: " + error);
                Module.sniperFlushes = (Module.sniperFlushes || 0) + 1;
                storage.running = false;
                if (storage.again) {
                    storage.again = false;
                    run();
                }
            });
        }
        if (storage.running) {
            // Three calls during one run set the same flag, so a single further run follows and
            // picks up the files as they then stand.
            storage.again = true;
        } else {
            run();
        }
    });
}
// clang-format on
