# The fuzz targets: one per reader of outside input. Each is fuzz/<name>.cpp,
# built as fuzz_<name>, seeded from fuzz/corpus/<name>/.
set(HOTEL_FUZZERS decipher tables templates asset_archive zip_extract remote_list)
