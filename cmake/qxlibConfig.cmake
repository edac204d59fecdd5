# find_package(qxlib) gives the imported targets qxlib::qxlib (the DLL, its import library and the
# headers) and qxlib::headers (the headers alone, for a plug-in library), and the function qx_add_skin.
include("${CMAKE_CURRENT_LIST_DIR}/qxlibTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QxAddSkin.cmake")
