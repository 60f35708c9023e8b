# The generator's tests need only the generator.
set(test_link tovi_datagen)
