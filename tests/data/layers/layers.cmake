# A tree of three floors for the tests of scripts/check-layers.cmake.
set(VOPRALIS_LAYERS low mid high)
set(VOPRALIS_OPTIONAL_LAYERS)
set(VOPRALIS_FREE_FOLDERS tests)

set(VOPRALIS_LAYER_low)
set(VOPRALIS_LAYER_mid low)
set(VOPRALIS_LAYER_high mid)
