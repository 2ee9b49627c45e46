# A file's bytes as a C++ array: cmake -DINPUT=file -DOUTPUT=source.cpp
# -DVARIABLE=name -P embed_bytes.cmake.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made at build time by cmake/embed_bytes.cmake; do not edit.\nextern const unsigned char ${VARIABLE}[];\nconst unsigned char ${VARIABLE}[] = {\n${bytes}};\n")
