# Read right after the project() call when the build is configured by scripts/test.sh: a compiler warning
# in the project's own code fails the build. Qt's headers come in as system headers and stay quiet.
add_compile_options(-Werror)
