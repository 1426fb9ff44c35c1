# Sanitizers apply to every target, third-party code included, so that
# instrumented and uninstrumented code never share containers.
if(KUBRIN_SANITIZE)
    add_compile_options(-fsanitize=${KUBRIN_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KUBRIN_SANITIZE})
    # Line tables are all a sanitizer's report needs; full debug information
    # would multiply the build's size on disk and its link times.
    add_compile_options(-g1)
    if(KUBRIN_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
