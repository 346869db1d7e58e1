# The floors of the tree, from the bottom up, and for each folder the folders that its
# sources may include from ("#include "document/file_reader.h""), besides its own. A folder
# uses only folders below it; the README's map lists them in this order.
# scripts/check-layers.cmake holds the tree to this table (the test include_layers).
set(VOPRALIS_LAYERS
    core
    document
    exchange
    document_import
    session
    results
    pictures
    print
    spelling
    platform
    icon
    print_dialog
    editor
    app
    runner
    tool
    resources
    packaging
    bench
    fuzz)

# Folders of the table that the tree may lack while they are being written.
set(VOPRALIS_OPTIONAL_LAYERS)

# Folders outside the floors, free to include anything: the tests.
set(VOPRALIS_FREE_FOLDERS tests)

set(VOPRALIS_LAYER_core)
set(VOPRALIS_LAYER_document core)
set(VOPRALIS_LAYER_exchange core document)
set(VOPRALIS_LAYER_document_import core document exchange)
set(VOPRALIS_LAYER_session core document exchange document_import)
set(VOPRALIS_LAYER_results core)
# exchange/picture_converter.h is what pictures/picture_files.h implements.
set(VOPRALIS_LAYER_pictures core document exchange)
set(VOPRALIS_LAYER_print core document pictures)
set(VOPRALIS_LAYER_spelling core)
set(VOPRALIS_LAYER_platform core pictures)
set(VOPRALIS_LAYER_icon)
set(VOPRALIS_LAYER_print_dialog platform print)
# print_dialog/ only for the entry's signature: the library is loaded at run time.
set(VOPRALIS_LAYER_editor
    core document exchange document_import session results pictures print spelling platform icon
    print_dialog)
set(VOPRALIS_LAYER_app core platform editor)
set(VOPRALIS_LAYER_runner core document results pictures platform)
set(VOPRALIS_LAYER_tool core document exchange document_import results pictures print)
# The build tools: the coded sample and the icon pictures.
set(VOPRALIS_LAYER_resources document icon)
# The install rules and the package: no sources.
set(VOPRALIS_LAYER_packaging)
# Benchmarks and fuzz targets may reach any product floor; the start-up benchmark starts
# the program as app/ does.
set(VOPRALIS_LAYER_bench
    core document exchange document_import session results pictures print spelling platform icon
    print_dialog editor app runner)
set(VOPRALIS_LAYER_fuzz
    core document exchange document_import session results pictures print spelling platform icon
    print_dialog editor)
