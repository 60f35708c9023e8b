# The sound tests write their wave files with the data generator.
set(test_link tovi_client tovi_datagen)
